#pragma once
#include "engine/core/Component.h"

namespace game {

// The row-clearing cart at the left end of a row: the first enemy that touches it sets it
// rolling right, and it kills every enemy it meets until it leaves the field for good.
class WeaponAttack_GameTC : public eng::Component {
 public:
  static constexpr float kSpeed = 2;
  static constexpr float kLeaveX = 5;
  static constexpr float kDamage = 99999;

  bool isEnabled = false;

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace game
