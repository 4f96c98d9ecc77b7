#pragma once
#include <cstdint>
#include <string>

#include "game/data/WeaponType.h"

namespace game {

// One weapon kind of the weapon table.
struct WeaponData {
  std::string id;
  WeaponType weaponType = WeaponType::weapon_Melee_拳;
  std::string name;
  int32_t attack = 0;
  float attackRange = 0;
  float moveSpeed = 0;  // projectile speed in units per second; flight time for the homing bullet

  bool operator==(const WeaponData&) const = default;
};

}  // namespace game
