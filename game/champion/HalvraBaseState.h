#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/champion/HalvraStateType.h"
#include "game/framework/BaseFSMState.h"

namespace eng {
class Transform;
}

namespace game {

class DataController;
class HeroSpineAnimation;
class UI_SummonHalvra;

/// What every champion state shares: the champion's data and animation, the target search
/// and pursuit, and the meter drain that each state runs first in its own update. Each state
/// object keeps its own timers, which persist between its visits.
class HalvraBaseState : public GD::FSM::BaseFSMState<HalvraStateType> {
 public:
  eng::Ref<HeroSpineAnimation> MyHeroSpineAnimation;
  eng::Ref<DataController> MyDataController;

 protected:
  float Hp = 0;
  float Atk = 0;

 public:
  float MoveSpeed = 2;        // units per second
  float FindInterval = 0.5f;  // seconds between target searches while moving
  float Timer = 0;
  float _originalXScale = 1;
  float _energyTime = 0;

  static constexpr float kSearchLimitX = 3.2f;  // enemies further right are never chosen
  static constexpr float kReachX = 0.8f;
  static constexpr float kReach = 0.8f;
  static constexpr float kReachY = 0.25f;

  /// Takes the champion's two components and remembers its x scale.
  void InitializeBaseState(DataController* dataController, HeroSpineAnimation* heroSpineAnimation);

  /// The meter drain only (the attack chooser's whole update).
  void StateUpdate() override;

  /// The nearest living enemy left of the search limit, also kept in NearestEnemy.
  eng::Transform* FindNearestActiveEnemy();
  /// Searches every FindInterval seconds and walks towards the target.
  virtual void MoveToTargetEnemy();
  /// Faces the target, steps towards it and starts the attack once it is within reach.
  void MoveTowardsEnemy();

 protected:
  /// The meter drain: every whole second of this state's time takes 2 (form 1) or 6 (form 2)
  /// from the meter; at 0 or below the champion leaves. True when that moved the machine from
  /// this state into Exit, after which the caller's update must stop for this frame.
  bool DrainEnergy();

  eng::Transform* Body() const;
  UI_SummonHalvra* Meter() const;
  void PlayAnimation(const std::string& name) const;
  void SetLoop(bool loop) const;
  bool AnimationComplete() const;
  /// Both combo counters back to 1, after a long pause between fights.
  void ResetCombos();
  /// True when the target is missing or its object is no longer active.
  bool TargetGone() const;
};

}  // namespace game
