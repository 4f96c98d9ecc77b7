#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

/// The first live T of each active object, in the objects' creation order: what a walk of
/// World::AllObjects with GetComponent<T> finds, for the cost of World::FindAll.
template <class T>
std::vector<T*> FindOnActiveObjects() {
  std::vector<T*> all = World::FindAll<T>();
  std::erase_if(all, [](T* c) { return c->gameObject().IsDestroyed() || !c->gameObject().activeInHierarchy(); });
  std::stable_sort(all.begin(), all.end(),
                   [](T* a, T* b) { return a->gameObject().GetInstanceID() < b->gameObject().GetInstanceID(); });
  all.erase(std::unique(all.begin(), all.end(), [](T* a, T* b) { return &a->gameObject() == &b->gameObject(); }),
            all.end());
  return all;
}

}  // namespace eng
