#pragma once
// A state machine with one object per state, over an enumeration T of identifiers. The
// concrete machine creates and adds its states in RegistrationState, hands them what they
// need in AssignObjectToState (both run when the component is created) and makes its first
// ChangeState there; from then on the current state receives the three per-frame calls.
// Missing and duplicate identifiers never stop the game: they are logged and change nothing.
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/framework/BaseFSMState.h"

namespace GD::FSM {

/// The class's own name, without namespaces ("HalvraController").
std::string ShortClassName(const std::type_info& type);

/// An identifier as the messages show it: its enumerator name (found through a `ToString`
/// overload for T that returns nullptr for values without a name), else its number.
template <class T>
std::string StateTypeName(T stateType) {
  if constexpr (requires {
                  { ToString(stateType) } -> std::convertible_to<const char*>;
                }) {
    if (const char* name = ToString(stateType)) return name;
  }
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(stateType)));
}

template <class T>
class FSMStateMachine : public eng::Component {
 public:
  /// Makes the registered state current: exit of the old one, enter of the new one. Nothing
  /// happens for the current state itself, and a missing identifier is logged.
  void ChangeState(T stateType);
  /// Whether the registered state of stateType is the current one (a missing one is logged).
  bool IsCurrentState(T stateType);
  /// The registered state object as TState; none when it is missing or of another class.
  template <class TState>
  TState* GetStateData(T stateType);

 protected:
  void Awake() override {
    RegistrationState();
    AssignObjectToState();
  }
  void Update() override {
    if (_currentState) _currentState->StateUpdate();
  }
  void FixedUpdate() override {
    if (_currentState) _currentState->StateFixedUpdate();
  }
  void LateUpdate() override {
    if (_currentState) _currentState->StateLateUpdate();
  }
  virtual void RegistrationState() {}
  virtual void AssignObjectToState() {}

  /// Registers a state under an identifier; a second state for the same identifier is
  /// refused (and dropped), the first one stays.
  void AddState(T stateType, std::unique_ptr<BaseFSMState<T>> state);

  std::map<T, std::unique_ptr<BaseFSMState<T>>> StateMachineTable;

 private:
  BaseFSMState<T>* _currentState = nullptr;
};

template <class T>
void FSMStateMachine<T>::AddState(T stateType, std::unique_ptr<BaseFSMState<T>> state) {
  if (StateMachineTable.count(stateType)) {
    eng::Log::Warning("状态 " + StateTypeName(stateType) + " 已存在");
    return;
  }
  if (!state) {
    eng::Log::Warning("状态 " + StateTypeName(stateType) + " has no state object; nothing was added");
    return;
  }
  state->StateID = static_cast<int32_t>(stateType);
  state->StateMachine = this;
  StateMachineTable[stateType] = std::move(state);
  eng::Log::Info("状态 " + StateTypeName(stateType) + " 添加成功");
}

template <class T>
void FSMStateMachine<T>::ChangeState(T stateType) {
  auto it = StateMachineTable.find(stateType);
  if (it == StateMachineTable.end()) {
    eng::Log::Warning("状态 " + StateTypeName(stateType) + " 不存在");
    return;
  }
  BaseFSMState<T>* next = it->second.get();
  if (next == _currentState) return;
  if (_currentState) _currentState->Exit();
  _currentState = next;
  next->Enter();
}

template <class T>
bool FSMStateMachine<T>::IsCurrentState(T stateType) {
  auto it = StateMachineTable.find(stateType);
  if (it == StateMachineTable.end()) {
    eng::Log::Warning("状态类型 '" + StateTypeName(stateType) + "' 不存在于 '" + ShortClassName(typeid(*this)) +
                      "' 状态机中。");
    return false;
  }
  return _currentState && it->second.get() == _currentState;
}

template <class T>
template <class TState>
TState* FSMStateMachine<T>::GetStateData(T stateType) {
  auto it = StateMachineTable.find(stateType);
  if (it == StateMachineTable.end()) {
    eng::Log::Warning("状态类型 '" + StateTypeName(stateType) + "' 不存在于状态机中。");
    return nullptr;
  }
  auto* state = dynamic_cast<TState*>(it->second.get());
  if (!state)
    eng::Log::Error("状态 " + StateTypeName(stateType) + " is a " + ShortClassName(typeid(*it->second)) + ", not a " +
                    ShortClassName(typeid(TState)));
  return state;
}

template <class T>
void BaseFSMState<T>::IfChangeState(bool condition, T stateType) {
  if (condition && StateMachine) StateMachine->ChangeState(stateType);
}

template <class T>
template <class TState>
TState* BaseFSMState<T>::GetOrSetOhterStateData(T stateType) {
  return StateMachine ? StateMachine->template GetStateData<TState>(stateType) : nullptr;
}

}  // namespace GD::FSM
