#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Enabled cameras on active objects, kept by the enable hooks: main() is asked for by every
// UI element every frame, so it must cost nothing.
std::vector<Camera*>& Live() {
  static std::vector<Camera*> live;
  return live;
}
}  // namespace

Camera* Camera::main() {
  Camera* oldest = nullptr;
  for (Camera* c : Live())
    if (!oldest || c->GetInstanceID() < oldest->GetInstanceID()) oldest = c;
  return oldest;
}

void Camera::OnEnable() { Live().push_back(this); }
void Camera::OnDisable() { std::erase(Live(), this); }

Vector2 Camera::HalfExtents() const { return {orthographicSize * kLogicalWidth / kLogicalHeight, orthographicSize}; }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return WorldToViewportPoint(world, transform().position(), HalfExtents());
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector3 eye = transform().position();
  Vector2 half = HalfExtents();
  return {eye.x + (viewport.x - 0.5f) * 2 * half.x, eye.y + (viewport.y - 0.5f) * 2 * half.y, eye.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) {
  return {screen.x / kLogicalWidth, 1 - screen.y / kLogicalHeight, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace eng
