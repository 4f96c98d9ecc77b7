/*
 * Converts weapon kinds to and from their names and numbers, with the enumerator's number serving
 * as the index into a single name table.
 */
#include "game/data/WeaponType.h"

#include <array>

namespace game {

namespace {

// Entry i must be the name of the enumerator numbered i: weapon_Skill_Rudmar is 7, so it stands
// eighth. A swapped entry would mislabel kinds in both name lookups.
constexpr std::array<std::string_view, kWeaponTypeCount> kNames = {
    "weapon_Melee_拳",   "weapon_Melee_太刀",     "weapon_Melee_长剑",
    "weapon_Melee_阔刀", "weapon_LongRange_火铳", "weapon_LongRange_Garrow",
    "weapon_火炮炸开",   "weapon_Skill_Rudmar",   "weapon_LongRange_Volkan",
};

}  // namespace

std::string_view WeaponTypeName(WeaponType type) {
  const auto index = static_cast<int64_t>(type);
  if (index < 0 || index >= kWeaponTypeCount) return {};
  return kNames[static_cast<size_t>(index)];
}

std::optional<WeaponType> WeaponTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<WeaponType>(i);
  }
  return std::nullopt;
}

std::optional<WeaponType> WeaponTypeFromNumber(int64_t value) {
  if (value < 0 || value >= kWeaponTypeCount) return std::nullopt;
  return static_cast<WeaponType>(value);
}

}  // namespace game
