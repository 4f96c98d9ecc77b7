/*
 * Runs one logic step per frame for the current state and guards the changes between states. The
 * base exit step closes the guard and the base enter step opens it again, so an override that
 * leaves out the base enter step blocks every later change.
 */
#include "game/framework/StateMachine_Easy.h"

namespace game {

const char* ToString(State_Easy state) {
  switch (state) {
    case State_Easy::Idle:
      return "Idle";
    case State_Easy::Walk:
      return "Walk";
    case State_Easy::Attack:
      return "Attack";
    case State_Easy::Skill:
      return "Skill";
    case State_Easy::Die:
      return "Die";
    case State_Easy::Reeling:
      return "Reeling";
  }
  return "Unknown";
}

void StateMachine_Easy::Start() { Initialize_State(); }

void StateMachine_Easy::Update() {
  switch (state) {
    case State_Easy::Idle:
      IdleLogic();
      break;
    case State_Easy::Walk:
      WalkLogic();
      break;
    case State_Easy::Attack:
      AttackLogic();
      break;
    case State_Easy::Skill:
      SkillLogic();
      break;
    case State_Easy::Die:
      DieLogic();
      break;
    case State_Easy::Reeling:
      ReelingLogic();
      break;
  }
}

void StateMachine_Easy::ChangeState(State_Easy newState) {
  if (isChangingState) return;
  if (newState == state) return;
  if (state == State_Easy::Die) return;
  // The exit step still sees the old state and the enter step sees the new one. A change requested
  // after the base exit step is dropped.
  OnState_Exit();
  state = newState;
  OnState_Enter();
}

void StateMachine_Easy::OnState_Enter() { isChangingState = false; }

void StateMachine_Easy::OnState_Exit() { isChangingState = true; }

}  // namespace game
