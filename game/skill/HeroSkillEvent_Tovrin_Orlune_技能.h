#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// The sun producer's bought skill: an aura that raises the attack of the producer and every
// hero around it by one and a half times their base attack for the skill duration.
class HeroSkillEvent_Tovrin_Orlune_技能 : public HeroSkillEvent {
 public:
  static constexpr float kBuffShare = 1.5f;

  eng::Ref<eng::GameObject> skillObject_Tovrin_Orlune_治疗;  // the aura, shown while it lasts
  float currentSkillTime_Tovrin_Orlune = 0;
  std::vector<eng::Ref<Controller_Hero>> heroList;  // found by the last detection; buffed, then reset
  eng::Ref<eng::GameObject> skillHit;

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;

  void Skill_InSkillRaycastDetection();
  void Skill_TriggerHeroSkill();
  void Skill_InSkillTime() {}

 private:
  eng::Routine EndSkill_Tovrin_Orlune(float time);
  bool Bought() const;
};

}  // namespace game
