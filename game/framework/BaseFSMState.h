#pragma once
#include <cstdint>

#include "engine/core/Time.h"
#include "game/framework/IFSMState.h"

namespace GD::FSM {

template <class T>
class FSMStateMachine;

/// The base of every state object of an FSMStateMachine<T>: it knows its machine and its
/// identifier (both set when the state is added) and how long it has been current.
template <class T>
class BaseFSMState : public IFSMState {
 public:
  int32_t StateID = 0;
  FSMStateMachine<T>* StateMachine = nullptr;  // the owner; it outlives its states

  void InitializeState() override {}
  void Enter() override { _stateStartTime = eng::Time::time; }
  void StateUpdate() override {}
  void StateFixedUpdate() override {}
  void StateLateUpdate() override {}
  void Exit() override {}

 protected:
  float _stateStartTime = 0;  // scaled game time of the last Enter
  int32_t StateAnimationHash = 0;

  /// Seconds of scaled game time since the state was last entered.
  float StateDuration() const { return eng::Time::time - _stateStartTime; }

  /// Asks the machine for stateType when condition holds.
  void IfChangeState(bool condition, T stateType);
  /// Another state's object, to read or write its fields; none (and logged) when missing.
  template <class TState>
  TState* GetOrSetOhterStateData(T stateType);
};

}  // namespace GD::FSM

// The helpers above call into the machine, so the machine's definition must be visible
// wherever a state is defined.
#include "game/framework/FSMStateMachine.h"
