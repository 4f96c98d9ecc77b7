#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// Eskavel's skill: when an enemy stands right in front of it, it shows its skill object for
// ten seconds; the object does the harm.
class HeroSkillEvent_Eskavel : public HeroSkillEvent {
 public:
  static constexpr float kSkillSeconds = 10;

  float rayDistance_Eskavel = 1;                  // the front ray
  eng::Ref<eng::GameObject> skillObject_Eskavel;  // carries a sorting group

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void SetSkillImageLayer() override;

 private:
  eng::Routine EndSkill_Eskavel(float time);
};

}  // namespace game
