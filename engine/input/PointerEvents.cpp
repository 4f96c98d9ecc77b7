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
GameObject* Pick(Vector2 world) {
  GameObject* best = nullptr;
  float bestZ = 0;
  for (BoxCollider2D* c : Physics2D::OverlapPointAll(world)) {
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
  // The UI takes presses only: hovering stays with the colliders, so an object whose panel
  // buttons sit over its collider still knows the pointer is over it.
  bool uiTook = s.uiHook && s.uiHook();
  GameObject* under = nullptr;
  if (Camera* cam = Camera::main()) {
    Vector2 screen = Input::mousePosition();
    under = Pick(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
  }
  GameObject* was = s.hovered.Get();
  if (under != was) {
    s.hovered = under;
    Send(was, &Component::OnPointerExit, "OnPointerExit");
    Send(under, &Component::OnPointerEnter, "OnPointerEnter");
  }
  if (Input::GetMouseButtonDown(Input::kLeft) && under && !uiTook) {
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
