// libFuzzer target: one input imported as each of the five designer tables, with the
// game's own reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/CsvReader.h"
#include "game/data/SOData_CardData.h"
#include "game/data/SOData_EnemyData.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/data/SOData_HeroData.h"
#include "game/data/SOData_WeaponData.h"

namespace {

template <typename Asset>
void ImportAs(const std::string& text) {
  Asset asset;
  asset.SetDataFile(text);
  if (const auto fault = asset.ImportSilently()) (void)fault->Message();
  (void)asset.RecordCount();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ImportAs<game::SOData_CardData>(text);
  ImportAs<game::SOData_EnemyData>(text);
  ImportAs<game::SOData_HeroData>(text);
  ImportAs<game::SOData_WeaponData>(text);
  ImportAs<game::SOData_GameLevelData>(text);
  // The field parsers on their own, over the whole text.
  (void)game::ParseCsvWhole(text);
  (void)game::ParseCsvDecimal(text);
  (void)game::ParseCsvWeaponType(text);
  return 0;
}
