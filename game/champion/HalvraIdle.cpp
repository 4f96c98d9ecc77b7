/*
 * Clears a target that is gone on entry, then on each update drains energy, searches for an enemy
 * and leaves for BUGMove or Move.
 */
#include "game/champion/HalvraIdle.h"

#include "engine/core/GameObject.h"
#include "game/hero/DataController.h"

namespace game {

void HalvraIdle::Enter() {
  HalvraBaseState::Enter();
  SetLoop(true);
  if (TargetGone())
    if (DataController* data = MyDataController.Get()) data->NearestEnemy = nullptr;
}

void HalvraIdle::StateUpdate() {
  // True ends the update here, so no search and no change of state follows.
  if (DrainEnergy()) return;
  PlayAnimation("待机");
  FindNearestActiveEnemy();
  eng::Transform* body = Body();
  if (body && body->position().x > kRightEdgeX && StateDuration() > kSecondsBeforeWalk)
    StateMachine->ChangeState(HalvraStateType::BUGMove);
  // Tested even after the walk began: a target found in the same frame wins.
  DataController* data = MyDataController.Get();
  if (data && data->NearestEnemy) StateMachine->ChangeState(HalvraStateType::Move);
}

void HalvraIdle::Exit() {
  // The test is strict: a stay of exactly 3 seconds keeps the combos.
  if (StateDuration() > kLongPause) ResetCombos();
}

}  // namespace game
