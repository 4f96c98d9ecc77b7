/*
 * Turns the mouse state into enter, exit, press, drag, release and click calls on UI objects.
 * Process runs one pass: it lays out the canvases, finds the topmost graphic under the pointer,
 * climbs from it to the object that takes the pointer, then sends the hover calls before any
 * button calls. Hover, press and last pointer position persist between passes in one static State,
 * which the small query functions read.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

struct State {
  Ref<GameObject> hovered;
  Ref<GameObject> pressed;
  // The pointer may really be at this start value, so laidOut, not this, is what guarantees the
  // first pass.
  Vector2 lastPointer{-1, -1};
  bool overUi = false;
  bool laidOut = false;  // at least one full pass since the last reset
};
State& S() {
  static State s;
  return s;
}

// Calls a pointer hook on every component of the object (the hook may destroy things, so
// the list is copied and every component checked before its call).
void Send(GameObject* g, const char* hook, void (Component::*fn)()) {
  if (!g || g->IsDestroyed()) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : g->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get()) World::Guard(hook, c, [&] { (c->*fn)(); });
}

// The callers test IsInteractable inside fn, just before each call, so a Selectable switched off
// by an earlier one's handler is skipped.
template <class F>
void ForSelectables(GameObject* g, const char* hook, F fn) {
  if (!g || g->IsDestroyed()) return;
  std::vector<Ref<Selectable>> sels;
  for (Selectable* s : g->GetComponents<Selectable>()) sels.emplace_back(s);
  for (auto& r : sels)
    if (Selectable* s = r.Get()) World::Guard(hook, s, [&] { fn(*s); });
}

}  // namespace

void EventSystem::Install() {
  PointerEvents::SetUiHook([] { return EventSystem::Process(); });
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<Graphic*> hits;
  std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    Vector2 p;
    if (!c->ScreenToCanvas(screen, p)) continue;
    std::vector<Graphic*> graphics = c->GraphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->raycastTarget) continue;
      RectTransform* rt = (*g)->rectTransform();
      // Tests the rectangle stored by the last layout, so the answer is only as fresh as that
      // layout.
      if (rt && rt->canvasRect().width > 0 && rt->canvasRect().Contains(p)) hits.push_back(*g);
    }
  }
  return hits;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
  std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Vector2 p;
    if (!(*it)->ScreenToCanvas(screen, p)) continue;
    // The first canvas with a hit ends the search; canvases drawn behind it are not asked.
    if (Graphic* hit = (*it)->TopmostTargetAt(p)) return hit;
  }
  return nullptr;
}

GameObject* EventSystem::TargetFor(const Graphic& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    // Selectable is tested before Canvas, so one sitting on the canvas object itself still takes
    // the pointer, while nothing above the nearest canvas can.
    if (t->gameObject().GetComponent<Selectable>()) return &t->gameObject();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return &hit.gameObject();
}

bool EventSystem::Process() {
  State& s = S();
  const Vector2 p = Input::mousePosition();
  // Laying out every canvas costs more than the rest of a frame; do it only when the pointer
  // moved or a button changed. (An element that moves under a still pointer is hovered once
  // the pointer moves again; presses always see the current layout.)
  bool pointerChanged = !(p == s.lastPointer) || Input::GetMouseButtonDown(Input::kLeft) ||
                        Input::GetMouseButtonUp(Input::kLeft) || Input::GetMouseButton(Input::kLeft);
  if (!pointerChanged && s.laidOut) return s.overUi;
  s.laidOut = true;
  // Must come before Raycast, which compares the pointer with the rectangles this writes.
  Canvas::LayoutAll();
  Graphic* hit = Raycast(p);
  GameObject* target = hit ? TargetFor(*hit) : nullptr;

  GameObject* before = s.hovered.Get();
  if (target != before) {
    // Stored before the hooks run, so a hook that asks for hovered() already gets the new target.
    s.hovered = target;
    Send(before, "OnPointerExit", &Component::OnPointerExit);
    Send(target, "OnPointerEnter", &Component::OnPointerEnter);
  }
  if (Input::GetMouseButtonDown(Input::kLeft) && target) {
    s.pressed = target;
    ForSelectables(target, "OnPress", [&](Selectable& sel) {
      if (sel.IsInteractable()) sel.OnPress(p);
    });
    // Being an else branch, a drag is never sent in the pass that starts a press.
    Send(target, "OnPointerDown", &Component::OnPointerDown);
  } else if (GameObject* held = s.pressed.Get(); held && Input::GetMouseButton(Input::kLeft) && !(p == s.lastPointer)) {
    ForSelectables(held, "OnDrag", [&](Selectable& sel) {
      if (sel.IsInteractable()) sel.OnDrag(p);
    });
  }
  // Tested apart from the press above, so a press and release seen in the same pass still click.
  if (Input::GetMouseButtonUp(Input::kLeft)) {
    if (GameObject* held = s.pressed.Get()) {
      Send(held, "OnPointerUp", &Component::OnPointerUp);
      // Sliding off before letting go gives OnPointerUp but no click.
      if (held == target)
        ForSelectables(held, "OnPointerClick", [](Selectable& sel) {
          if (sel.IsInteractable()) sel.OnPointerClick();
        });
    }
    s.pressed.Reset();
  }
  s.lastPointer = p;
  s.overUi = target != nullptr;
  return s.overUi;
}

GameObject* EventSystem::hovered() { return S().hovered.Get(); }

GameObject* EventSystem::pressed() { return S().pressed.Get(); }

bool EventSystem::IsPointerOverUI() { return S().overUi; }

// Sends no exit or release calls; with laidOut false again, the next Process does a full pass even
// under a still pointer.
void EventSystem::Reset() { S() = State{}; }

}  // namespace eng
