#pragma once
#include <cstdint>
#include <string>

namespace game {

// One enemy kind of the enemy table.
struct EnemyData {
  std::string id;
  std::string name;  // enemy key, e.g. "Enemy_Fizzlet"
  int32_t health = 0;
  int32_t attack = 0;
  float moveSpeed = 0;  // the enemy walks at a tenth of this, in units per second
  float attackScore = 0;
  float attackEnergy = 0;

  bool operator==(const EnemyData&) const = default;
};

}  // namespace game
