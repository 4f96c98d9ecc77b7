#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

/// The states heroes and enemies move through.
enum class State_Easy : int32_t {
  Idle = 0,
  Walk = 1,
  Attack = 2,
  Skill = 3,
  Die = 4,
  Reeling = 5,  // stunned
};

/// Printable name of a state, for logs and the driver dump.
const char* ToString(State_Easy state);

/// Small enumerated state machine shared by heroes and enemies. Derived controllers override
/// the logic and enter/exit steps they need and call the base Start/Update/OnState_Enter/
/// OnState_Exit as part of their own; the change guard depends on those base steps.
class StateMachine_Easy : public eng::Component {
 public:
  State_Easy state = State_Easy::Idle;

  /// Requests a change. Dropped while another change is under way, when newState is the
  /// current state, and always once in Die.
  virtual void ChangeState(State_Easy newState);

  void Start() override;
  void Update() override;

 protected:
  virtual void Initialize_State() {}
  virtual void OnState_Enter();
  virtual void OnState_Exit();
  virtual void IdleLogic() {}
  virtual void WalkLogic() {}
  virtual void AttackLogic() {}
  virtual void SkillLogic() {}
  virtual void DieLogic() {}
  virtual void ReelingLogic() {}

 private:
  bool isChangingState = false;
};

}  // namespace game
