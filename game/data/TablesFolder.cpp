#include "game/data/TablesFolder.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Embedded.h"
#include "game/data/CheckTables.h"
#include "game/data/GameTables.h"

namespace game {

std::string UseTablesFolder(const std::string& dir, std::ostream& report) {
  std::ostringstream check;
  if (CheckTables(dir, check) != 0) {
    report << check.str();
    return "the tables in " + dir + " have faults (above); the shipped tables were not replaced";
  }
  // Kept for the rest of the run: the embedded index holds views into them.
  static std::deque<std::string> texts, paths;
  std::vector<eng::EmbeddedFile> files;
  for (std::string_view name : {SOData_CardData::kFileName, SOData_EnemyData::kFileName, SOData_HeroData::kFileName,
                                SOData_WeaponData::kFileName, SOData_GameLevelData::kFileName}) {
    const std::filesystem::path path = std::filesystem::path(dir) / std::string(name);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return "cannot read " + path.string();
    texts.push_back(text.str());
    paths.push_back(GameTables::EmbeddedPath(name));
    files.push_back({paths.back().c_str(), texts.back()});
  }
  files.push_back({nullptr, {}});
  eng::Embedded::Register(files.data());
  // Templates keep pointers to the shared assets, so they are imported again in place.
  if (GameTables::Get().LoadEmbedded() != 0) return "the tables in " + dir + " could not be imported";
  return {};
}

}  // namespace game
