#pragma once
#include <cstdint>
#include <string>

namespace game {

// One card of the card table; a placed hero's live stats are a clone of its card.
struct CardData {
  std::string Id;
  std::string Name;  // hero key, champion phase key or weapon-card key
  int32_t Cost_Summon = 0;
  int32_t Cost_LevelUp = 0;
  int32_t Cost_GetSkill = 0;
  float CardCd = 0;
  float Hp = 0;
  float Atk = 0;
  float SkilllAtk = 0;
  float SkillCd = 0;
  float SkillDuration = 0;

  // An independent copy with every field equal, for a hero's live stats.
  CardData Clone() const { return *this; }

  bool operator==(const CardData&) const = default;
};

}  // namespace game
