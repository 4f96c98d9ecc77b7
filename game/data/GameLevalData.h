#pragma once
#include <cstdint>
#include <string>

namespace game {

// One row of the level table: the pacing of one level of the battle.
struct GameLevalData {
  std::string id;
  int32_t name = 0;  // the level number this row describes
  int32_t totalGenratedNumber = 0;
  float minTime = 0;
  float maxTime = 0;
  int32_t minGenratedNumber = 0;
  int32_t maxGenratedNumber = 0;  // excluded from the batch-size draw
  float waiteTime = 0;
  float minGenerateSun = 0;
  float maxGenerateSun = 0;
  // Spawn weights in percent, in the generator's slot order 0 to 4.
  float enemyType_Fizzlet = 0;
  float enemyType_Grindle = 0;
  float enemyType_Pruddle = 0;
  float enemyType_Crestmaw = 0;
  float enemyType_Thornvale = 0;

  bool operator==(const GameLevalData&) const = default;
};

}  // namespace game
