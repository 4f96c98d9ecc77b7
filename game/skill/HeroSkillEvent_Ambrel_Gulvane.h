#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

class Controller_Enemy;

// The lobber's skill: it marks an enemy close in front of it and, for two seconds, stuns
// everything in the nine cells around that enemy once a second.
class HeroSkillEvent_Ambrel_Gulvane : public HeroSkillEvent {
 public:
  static constexpr float kRayDistance = 2;
  static constexpr float kSkillSeconds = 2;
  static constexpr float kTick = 1;

  float currentSkillTime_Ambrel_Gulvane = 0;                       // tick accumulator; kept between uses
  std::vector<eng::Ref<Controller_Enemy>> enemies_NineSquareGrid;  // caught around the target
  eng::Ref<eng::GameObject> skillRange_Ambrel_Gulvane;             // the target zone
  eng::Ref<eng::Transform> _targetTR;                              // the marked enemy

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;

  // The mark: a short ray in front of the hero (a ray, whatever its name says).
  void NineSquareGridDetection();

 private:
  eng::Routine EndSkill_Ambrel_Gulvane(float time);
};

}  // namespace game
