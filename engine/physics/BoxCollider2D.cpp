/*
 * Computes the collider's world box from its transform and tells Physics2D when the collider
 * comes, goes or may have a different box.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace eng {

Rect BoxCollider2D::WorldBounds() const {
  Vector3 pos, scale;
  transform().WorldPositionAndScale(pos, scale);
  return BoundsAt(pos, scale);
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const { return WorldBounds().Contains(p); }

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  Physics2D::ColliderChanged(*this);
}

void BoxCollider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  Physics2D::ColliderChanged(*this);
}

void BoxCollider2D::OnEnable() { Physics2D::ColliderEnabled(*this); }
void BoxCollider2D::OnDisable() { Physics2D::ColliderDisabled(*this); }
// Only marks the box as stale; several moves before the next step or query cost one computation.
void BoxCollider2D::OnTransformChanged() { Physics2D::ColliderChanged(*this); }

}  // namespace eng
