#include "engine/input/PointerEvents.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {
struct PointerState {
  Ref<GameObject> hovered;
  Ref<GameObject> pressed;
  std::function<bool()> uiHook;
};
PointerState& P() {
  static PointerState s;
  return s;
}

void Send(GameObject* g, void (Component::*hook)(), const char* name) {
  if (!g) return;
  std::vector<Component*> targets;
  for (auto& c : g->components()) targets.push_back(c.get());
  for (Component* c : targets)
    if (c->enabled() && !c->IsDestroyed()) World::Guard(name, c, [&] { (c->*hook)(); });
}

// The collider nearest the camera (smallest z) under the point; the newest wins a tie,
// as it is the one drawn on top.
// While dragging, colliders that take no drops are looked through, unless the drag began on
// them.
GameObject* Pick(Vector2 world, bool dragging, const GameObject* pressed) {
  GameObject* best = nullptr;
  float bestZ = 0;
  for (BoxCollider2D* c : Physics2D::OverlapPointAll(world)) {
    if (dragging && !c->takesDrops && &c->gameObject() != pressed) continue;
    float z = c->transform().position().z;
    if (!best || z < bestZ || (z == bestZ && c->gameObject().GetInstanceID() > best->GetInstanceID())) {
      best = &c->gameObject();
      bestZ = z;
    }
  }
  return best;
}
}  // namespace

void PointerEvents::Process() {
  PointerState& s = P();
  // What the UI covers is hidden from the colliders: game code that polls the buttons while
  // it believes the pointer is over it must not see a press meant for a panel in front.
  bool overUi = s.uiHook && s.uiHook();
  bool down = Input::GetMouseButtonDown(Input::kLeft);
  bool dragging = !down && (Input::GetMouseButton(Input::kLeft) || Input::GetMouseButtonUp(Input::kLeft));
  GameObject* under = nullptr;
  if (Camera* cam = Camera::main(); cam && !overUi) {
    Vector2 screen = Input::mousePosition();
    under = Pick(cam->ScreenToWorldPoint({screen.x, screen.y, 0}), dragging, s.pressed.Get());
  }
  GameObject* was = s.hovered.Get();
  if (under != was) {
    s.hovered = under;
    Send(was, &Component::OnPointerExit, "OnPointerExit");
    Send(under, &Component::OnPointerEnter, "OnPointerEnter");
  }
  if (down && under) {
    s.pressed = under;
    Send(under, &Component::OnPointerDown, "OnPointerDown");
  }
  if (Input::GetMouseButtonUp(Input::kLeft)) {
    GameObject* p = s.pressed.Get();
    s.pressed.Reset();
    Send(p, &Component::OnPointerUp, "OnPointerUp");
  }
}

void PointerEvents::SetUiHook(std::function<bool()> hook) { P().uiHook = std::move(hook); }
GameObject* PointerEvents::hovered() { return P().hovered.Get(); }
void PointerEvents::Reset() {
  P().hovered.Reset();
  P().pressed.Reset();
}

}  // namespace eng
