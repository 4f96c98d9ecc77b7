#pragma once
#include <algorithm>
#include <cstdint>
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

/// Visits what FindOnActiveObjects<T> returns, in the same order, without building a list
/// when the components of T already come in their objects' creation order (the usual case:
/// one class, each added as its object was made). visit must not add or destroy components.
template <class T, class Visit>
void VisitOnActiveObjects(Visit visit) {
  auto shown = [](const GameObject& g) { return !g.IsDestroyed() && g.activeInHierarchy(); };
  bool ordered = true;
  uint64_t last = 0;
  World::VisitAll<T>([&](T& c) {
    const GameObject& g = c.gameObject();
    if (!shown(g)) return;
    ordered = ordered && g.GetInstanceID() >= last;
    last = g.GetInstanceID();
  });
  if (!ordered) {
    for (T* c : FindOnActiveObjects<T>()) visit(*c);
    return;
  }
  const GameObject* previous = nullptr;  // a second T of an object comes right after its first
  World::VisitAll<T>([&](T& c) {
    const GameObject& g = c.gameObject();
    if (!shown(g) || &g == previous) return;
    previous = &g;
    visit(c);
  });
}

}  // namespace eng
