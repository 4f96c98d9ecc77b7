#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// The healer's skill: once a hero near it has lost health, it heals every hero near it by
// the skill value once a second for five seconds.
class HeroSkillEvent_Pellory : public HeroSkillEvent {
 public:
  static constexpr float kHealSeconds = 5;
  static constexpr float kTick = 1;
  // With more heroes than this in the list the healer stops rescanning until the heal ends.
  static constexpr size_t kRescanLimit = 8;

  eng::Ref<eng::GameObject> skillObject_Pellory;    // shown while the heal runs
  float currentSkillTime_Pellory = 0;               // tick accumulator; kept between heals
  std::vector<eng::Ref<Controller_Hero>> heroList;  // the heroes to heal
  const eng::Prefab* skillHit = nullptr;            // heal effect released on each healed hero

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;

 private:
  eng::Routine EndSkill_Pellory(float time);
};

}  // namespace game
