#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class DataController;

/// A weapon thrown by one of the three thrower kinds: flies at 1 unit per second of game time
/// to a point fixed at the throw and damages its hero on arrival. One pooled template serves
/// all three kinds, showing the picture of the thrower.
class EnemyAttackWeaponController : public eng::Component {
 public:
  static constexpr float kSpeed = 1;  // world units per second of game time
  static constexpr float kArrivalDistance = 0.1f;

  eng::Ref<DataController> Hero;
  float Attack = 0;
  eng::Ref<eng::GameObject> iamgeEnemy_Fizzlet;
  eng::Ref<eng::GameObject> iamgeEnemy_Grindle;
  eng::Ref<eng::GameObject> iamgeEnemy_Pruddle;
  eng::Vector3 target;

  /// Aims at the hero (its position, 0.3 higher) and shows the thrower's picture.
  void Init(DataController* controller_Hero, float attack, const std::string& name);
  /// True from Init until the weapon is handed back, even when its hero is gone.
  bool InFlight() const { return inFlight_; }

  void Update() override;
  void OnDisable() override;

 private:
  bool inFlight_ = false;
};

}  // namespace game
