#pragma once
#include "engine/core/Prefab.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// Quillon's skill: one collectible sun every time its cooldown has passed, with no condition.
class HeroSkillEvent_Quillon : public HeroSkillEvent {
 public:
  static constexpr float kSunZ = -5;

  const eng::Prefab* sun = nullptr;  // the collectible sun; set on the template

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
};

}  // namespace game
