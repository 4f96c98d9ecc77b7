#include "game/data/CheckTables.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/data/SOData_CardData.h"
#include "game/data/SOData_EnemyData.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/data/SOData_HeroData.h"
#include "game/data/SOData_WeaponData.h"

namespace game {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Checks one table file; prints its line and returns whether it is sound.
template <typename Asset>
bool CheckOne(const std::filesystem::path& dir, std::ostream& out) {
  const std::filesystem::path path = dir / std::string(Asset::kFileName);
  out << Asset::kFileName << ": ";
  const auto text = ReadFile(path);
  if (!text) {
    out << Asset::kTableName << " table: cannot read " << path.string() << " (missing or not a file)\n";
    return false;
  }
  Asset asset;
  asset.SetDataFile(*text);
  if (const auto fault = asset.ImportSilently()) {
    out << fault->Message() << "\n";
    return false;
  }
  const size_t count = asset.RecordCount();
  out << count << (count == 1 ? " record\n" : " records\n");
  return true;
}

}  // namespace

int CheckTables(const std::string& dir, std::ostream& out) {
  const std::filesystem::path folder(dir);
  bool ok = true;
  ok &= CheckOne<SOData_CardData>(folder, out);
  ok &= CheckOne<SOData_EnemyData>(folder, out);
  ok &= CheckOne<SOData_HeroData>(folder, out);
  ok &= CheckOne<SOData_WeaponData>(folder, out);
  ok &= CheckOne<SOData_GameLevelData>(folder, out);
  return ok ? 0 : 1;
}

}  // namespace game
