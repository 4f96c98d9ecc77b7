/*
 * Hands out reusable copies of a prefab from a queue that holds both free and used ones. A user
 * returns a copy by deactivating it; no call back to the pool is needed. Every request goes
 * through AvailableObject, and the PreparedObject overloads build on one another to activate and
 * then place the copy.
 */
#include "game/framework/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void ObjectPool::Initialize(eng::Transform* holder) {
  queue.clear();
  parent = holder;
  for (int32_t i = 0; i < size; ++i) queue.push_back(Copy());
}

eng::GameObject* ObjectPool::Copy() {
  eng::Transform* holder = parent.Get();
  eng::Vector3 at = holder ? holder->position() : eng::Vector3{};
  eng::GameObject* copy = eng::Instantiate(*prefab, at, 0, holder);
  // Inactive is the mark of a free copy, so new ones must start that way.
  copy->SetActive(false);
  return copy;
}

eng::GameObject* ObjectPool::AvailableObject() {
  // A copy that its user destroyed instead of deactivating can never be handed out again;
  // it leaves the queue when it reaches the front.
  while (!queue.empty() && !queue.front()) {
    eng::Log::Warning("Pool: " + prefab->name() + " lost a copy that was destroyed instead of deactivated");
    queue.pop_front();
  }
  eng::GameObject* chosen = nullptr;
  // Only the front, the copy handed out longest ago, is tested. If it is still active the pool
  // grows, even when a later copy is free.
  if (!queue.empty() && !queue.front()->activeSelf()) {
    chosen = queue.front().Get();
    queue.pop_front();
  } else {
    chosen = Copy();
  }
  // The copy rejoins at the back while in use, which keeps the queue in hand-out order.
  queue.push_back(chosen);
  return chosen;
}

eng::GameObject* ObjectPool::PreparedObject() {
  eng::GameObject* object = AvailableObject();
  object->SetActive(true);
  return object;
}

eng::GameObject* ObjectPool::PreparedObject(eng::Vector3 position) {
  eng::GameObject* object = PreparedObject();
  object->transform().SetPosition(position);
  return object;
}

eng::GameObject* ObjectPool::PreparedObject(eng::Vector3 position, float rotationZ) {
  eng::GameObject* object = PreparedObject(position);
  object->transform().SetRotationZ(rotationZ);
  return object;
}

eng::GameObject* ObjectPool::PreparedObject(eng::Vector3 position, float rotationZ, eng::Vector3 localScale) {
  eng::GameObject* object = PreparedObject(position, rotationZ);
  object->transform().SetLocalScale(localScale);
  return object;
}

}  // namespace game
