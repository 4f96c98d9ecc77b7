#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The weapon kinds shared by the weapon table, heroes and hit volumes; the numbers are
// written in the tables, so they must never change.
enum class WeaponType : int32_t {
  weapon_Melee_拳 = 0,
  weapon_Melee_太刀 = 1,
  weapon_Melee_长剑 = 2,
  weapon_Melee_阔刀 = 3,
  weapon_LongRange_火铳 = 4,
  weapon_LongRange_Garrow = 5,
  weapon_火炮炸开 = 6,
  weapon_Skill_Rudmar = 7,
  weapon_LongRange_Volkan = 8,
};

inline constexpr int kWeaponTypeCount = 9;

// The four melee weapons, which hit with a volume just in front of the hero.
constexpr bool IsMelee(WeaponType type) {
  return type == WeaponType::weapon_Melee_拳 || type == WeaponType::weapon_Melee_太刀 ||
         type == WeaponType::weapon_Melee_长剑 || type == WeaponType::weapon_Melee_阔刀;
}

// The enumerator's own name, e.g. "weapon_Melee_太刀"; empty for a value outside the enumeration.
std::string_view WeaponTypeName(WeaponType type);

// The kind whose name is exactly `name` (letter case counts), or none.
std::optional<WeaponType> WeaponTypeFromName(std::string_view name);

// The kind with number `value`, or none when no kind has that number.
std::optional<WeaponType> WeaponTypeFromNumber(int64_t value);

}  // namespace game
