#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Controller_Enemy;

/// Relay for enemies whose clips are played by plain keyframe clips instead of a skeleton:
/// the clip's events call these operations.
class VaskelAnimationEvent_Enemy : public eng::Component {
 public:
  eng::Ref<Controller_Enemy> controller_Enemy;

  void Awake() override;
  void Event_Attcak();
  /// Hands the enemy back to its pool.
  void Event_Die();
  void Event_PlaySFX_Attack() {}
  void Event_PlaySFX_Die() {}
};

}  // namespace game
