#pragma once
#include "engine/core/Prefab.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// The shooter's skill: once an enemy has come within the front line of its row, it releases
// a roaming projectile that hurts every enemy it flies through for the skill duration.
class HeroSkillEvent_Drossel_Ismere : public HeroSkillEvent {
 public:
  static constexpr float kRayDistance = 10;
  static constexpr float kProjectileZ = 1;

  const eng::Prefab* Bullte = nullptr;  // the roaming projectile (RandomMovementAtEdge, tagged "TTT")

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;

  void SpawnSun_InSkillRaycastDetection();
  void SpawnSun_TriggerHeroSkill();

 private:
  bool Bought() const;
};

}  // namespace game
