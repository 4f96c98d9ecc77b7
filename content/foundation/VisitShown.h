#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/FindOnActive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content {

/// What eng::VisitOnActiveObjects<T> visits, in the same order, for one walk of the class's
/// list instead of two: the autoplayer reads the battle many times a second. The components
/// are gathered first; visit must not add or destroy components.
template <class T, class Visit>
void VisitShown(Visit visit) {
  static std::vector<T*> room;  // kept from one reading to the next
  std::vector<T*> shown;
  shown.swap(room);  // a walk of the same class inside visit gets a list of its own
  shown.clear();
  bool ordered = true;
  uint64_t last = 0;
  eng::World::VisitAll<T>([&](T& c) {
    const eng::GameObject& g = c.gameObject();
    if (g.IsDestroyed() || !g.activeInHierarchy()) return;
    ordered = ordered && g.GetInstanceID() >= last;
    last = g.GetInstanceID();
    shown.push_back(&c);
  });
  if (ordered) {
    const eng::GameObject* previous = nullptr;  // a second T of an object comes right after its first
    for (T* c : shown) {
      if (&c->gameObject() == previous) continue;
      previous = &c->gameObject();
      visit(*c);
    }
  } else {
    for (T* c : eng::FindOnActiveObjects<T>()) visit(*c);
  }
  room.swap(shown);
}

}  // namespace content
