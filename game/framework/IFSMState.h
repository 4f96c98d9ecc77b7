#pragma once

namespace GD::FSM {

/// What a state object of FSMStateMachine offers its machine, in the order of its calls over
/// a state's life: set-up once, then enter, the three per-frame calls while current, exit.
class IFSMState {
 public:
  virtual ~IFSMState() = default;
  virtual void InitializeState() = 0;
  virtual void Enter() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateFixedUpdate() = 0;
  virtual void StateLateUpdate() = 0;
  virtual void Exit() = 0;
};

}  // namespace GD::FSM
