#pragma once
#include <string>
#include <string_view>

#include "game/data/SOData_CardData.h"
#include "game/data/SOData_EnemyData.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/data/SOData_HeroData.h"
#include "game/data/SOData_WeaponData.h"

namespace game {

// The five table assets the battle reads, built from the CSV files compiled into the game
// (content/data/*.csv). Templates and components keep pointers to these assets; the records
// are read-only during play. The embedded files must be registered (content::Install) before
// the first Get.
class GameTables {
 public:
  SOData_CardData cardData;
  SOData_EnemyData enemyData;
  SOData_HeroData heroData;
  SOData_WeaponData weaponData;
  SOData_GameLevelData gameLevelData;

  // The shared tables, imported from the embedded files on first use.
  static GameTables& Get();

  // Imports every table from the embedded files "data/<file>.csv"; a missing file or a fault
  // is written to the log and the other tables still load. Returns how many tables failed.
  int LoadEmbedded();

  // The embedded path of a table file, e.g. "data/CardData.csv".
  static std::string EmbeddedPath(std::string_view fileName);
};

}  // namespace game
