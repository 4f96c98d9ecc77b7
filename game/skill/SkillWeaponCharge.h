#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WeaponAttackRange;

// Carries a skill weapon down its row at the speed its weapon record gives, and hands it back
// to its pool once it is past the front line (or, should it not move, after maxLife).
class SkillWeaponCharge : public eng::Component {
 public:
  float retireX = 4.5f;
  float maxLife = 6;

  void Awake() override;
  void OnEnable() override { age_ = 0; }
  void Update() override;

 private:
  eng::Ref<WeaponAttackRange> weapon_;
  float age_ = 0;
};

}  // namespace game
