#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SortingGroup.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// The wall's skill: shows its skill object, drawn just above the wall, for the skill duration.
class HeroSkillEvent_Stavik_Brakka : public HeroSkillEvent {
 public:
  eng::Ref<eng::GameObject> skillObject_Stavik_Brakka;  // shown while the skill runs
  eng::Ref<eng::GameObject> skillHit;
  float currentSkillTime_Stavik_Brakka = 0;
  std::vector<eng::Ref<Controller_Hero>> heroList;  // neighbours found by the last detection
  eng::Ref<eng::SortingGroup> _sortingGroup;        // the skill object's

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;
  void SetSkillImageLayer() override;

  void Skill_InSkillRaycastDetection();
  void Skill_TriggerHeroSkill();
  void Skill_InSkillTime() {}

 private:
  eng::Routine EndSkill_Stavik_Brakka(float time);
  bool Bought() const;
};

}  // namespace game
