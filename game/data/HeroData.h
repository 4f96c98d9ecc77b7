#pragma once
#include <cstdint>
#include <string>

namespace game {

// One hero of the hero table, a designer's overview; the battle reads the card table instead.
struct HeroData {
  std::string id;
  std::string name;
  int32_t health = 0;
  int32_t attack = 0;
  float skillValue = 0;
  float weapon_MeleeAttack = 0;
  float weapon_LongRangeAttack = 0;
  float skillCDInStart = 0;
  float skillCDInPlay = 0;

  bool operator==(const HeroData&) const = default;
};

}  // namespace game
