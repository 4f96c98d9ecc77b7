/*
 * Fills the shared table assets from the embedded CSV files. Get builds them once and runs
 * LoadEmbedded, which hands each asset its text and imports it through LoadOne.
 */
#include "game/data/GameTables.h"

#include "engine/core/Embedded.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// One table: takes its source text from the embedded files and imports it.
bool LoadOne(SOData& asset, std::string_view tableName, std::string_view fileName) {
  const std::string path = GameTables::EmbeddedPath(fileName);
  const auto bytes = eng::Embedded::Find(path);
  if (!bytes) {
    eng::Log::Error(std::string(tableName) + " table: the file " + path +
                    " is not in the game's data; the table stays empty");
    return false;
  }
  // The text must be assigned first, because Import reads the stored copy. A fault counts as
  // failure even though earlier records stay.
  asset.SetDataFile(std::string(*bytes));
  return !asset.Import().has_value();
}

}  // namespace

GameTables& GameTables::Get() {
  static GameTables tables;
  // A static initializer runs once, so later calls skip the load; the comma expression drops the
  // failure count.
  static const bool loaded = (tables.LoadEmbedded(), true);
  (void)loaded;
  return tables;
}

int GameTables::LoadEmbedded() {
  int failed = 0;
  // Each failure adds 1, and no result stops the tables after it.
  failed += !LoadOne(cardData, SOData_CardData::kTableName, SOData_CardData::kFileName);
  failed += !LoadOne(enemyData, SOData_EnemyData::kTableName, SOData_EnemyData::kFileName);
  failed += !LoadOne(heroData, SOData_HeroData::kTableName, SOData_HeroData::kFileName);
  failed += !LoadOne(weaponData, SOData_WeaponData::kTableName, SOData_WeaponData::kFileName);
  failed += !LoadOne(gameLevelData, SOData_GameLevelData::kTableName, SOData_GameLevelData::kFileName);
  return failed;
}

std::string GameTables::EmbeddedPath(std::string_view fileName) { return "data/" + std::string(fileName); }

}  // namespace game
