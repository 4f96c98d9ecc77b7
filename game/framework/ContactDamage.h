#pragma once
#include "engine/core/Component.h"

namespace game {

/// A component on an object that hurts the enemies it passes through (the roaming skill
/// projectile). The enemy asks the object that hit it for the damage, so the enemy's code
/// needs no knowledge of what hit it.
class ContactDamage : public eng::Component {
 public:
  virtual float Damage() const = 0;
};

}  // namespace game
