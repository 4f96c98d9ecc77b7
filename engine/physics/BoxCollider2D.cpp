#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace eng {

Rect BoxCollider2D::WorldBounds() const {
  Vector3 pos, scale;
  transform().WorldPositionAndScale(pos, scale);
  float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  float cx = pos.x + offset.x * scale.x, cy = pos.y + offset.y * scale.y;
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const { return WorldBounds().Contains(p); }

void BoxCollider2D::OnEnable() { Physics2D::ColliderEnabled(*this); }
void BoxCollider2D::OnDisable() { Physics2D::ColliderDisabled(*this); }

}  // namespace eng
