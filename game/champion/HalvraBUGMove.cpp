/*
 * Walks the champion left, facing left by an x scale of -1 that Exit sets back to 1, until a
 * target is known or the time is up.
 */
#include "game/champion/HalvraBUGMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/hero/DataController.h"

namespace game {

void HalvraBUGMove::Enter() {
  HalvraBaseState::Enter();
  SetLoop(true);
  if (eng::Transform* body = Body()) body->SetLocalScale({-1, body->localScale.y, body->localScale.z});
}

void HalvraBUGMove::StateUpdate() {
  if (DrainEnergy()) return;
  // World space, so the flipped scale cannot affect the direction; at speed 2 the walk covers
  // about 2 units.
  if (eng::Transform* body = Body()) body->Translate({-MoveSpeed * eng::Time::deltaTime, 0, 0}, eng::Space::World);
  DataController* data = MyDataController.Get();
  if (data && data->NearestEnemy) StateMachine->ChangeState(HalvraStateType::Idle);
  if (StateDuration() > kWalkSeconds) StateMachine->ChangeState(HalvraStateType::Idle);
  PlayAnimation("移动");
}

void HalvraBUGMove::Exit() {
  if (eng::Transform* body = Body()) body->SetLocalScale({1, body->localScale.y, body->localScale.z});
}

}  // namespace game
