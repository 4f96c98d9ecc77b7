#pragma once
#include "engine/core/Prefab.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// Rudmar's skill: once an enemy has come within the front line of its row, it sends its
// skill weapon down the row with the skill value as its damage.
class HeroSkillEvent_Rudmar : public HeroSkillEvent {
 public:
  float rayDistance_Rudmar = 9;
  const eng::Prefab* skillObject_Rudmar = nullptr;  // carries a WeaponAttackRange of kind weapon_Skill_Rudmar
  bool isPlaySFX = false;

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;

  // Releases the skill weapon at the hero and gives it the hero's row and the skill value.
  void GenerateSkillObjects();
};

}  // namespace game
