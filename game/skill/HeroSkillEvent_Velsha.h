#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

class Controller_Enemy;

// Velsha's skill: for three seconds it stuns every enemy it has seen in the nine cells around
// it, and once a second hurts the stunned enemies in its row by the skill value.
class HeroSkillEvent_Velsha : public HeroSkillEvent {
 public:
  static constexpr float kSkillSeconds = 3;
  static constexpr float kTick = 1;

  float rayDistance = 9;                                           // the row ray
  float currentSkillTime_Velsha = 0;                               // tick accumulator; kept between uses
  std::vector<eng::Ref<Controller_Enemy>> enemies_NineSquareGrid;  // seen in the box since the last use
  std::vector<eng::Ref<Controller_Enemy>> enemies_StraightLine;    // seen on the row during this use
  eng::Ref<eng::GameObject> skillRange;                            // the area, shown while the skill runs
  const eng::Prefab* skill = nullptr;                              // stun effect on boxed enemies
  const eng::Prefab* skillHit = nullptr;                           // hit effect on damaged enemies

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;

  void NineSquareGridDetection();
  void StraightLineDetection();

 private:
  eng::Routine EndSkill_Velsha(float time);
};

}  // namespace game
