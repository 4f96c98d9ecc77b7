#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// Axis-aligned box trigger. World box = position + offset x scale, size x |scale|;
/// rotation is ignored. Size and offset read as plain members and change through their
/// setters, so that the physics world knows when the box must be computed again.
class BoxCollider2D : public Component {
 public:
  BoxCollider2D() = default;
  const Vector2& size = size_;
  const Vector2& offset = offset_;
  bool isTrigger = true;
  /// False for things that only answer a press (a pickup lying on the field): while a drag is
  /// under way, and on the frame it is released, the pointer looks past them to what lies
  /// below, so a drop lands there; a fresh press still reaches them (and a drag that began
  /// on one keeps it).
  bool takesDrops = true;

  void SetSize(Vector2 size);
  void SetOffset(Vector2 offset);

  /// The box in world space, from the current transform.
  Rect WorldBounds() const;
  /// The box for the object at this world position and scale (what WorldBounds computes).
  Rect BoundsAt(Vector3 position, Vector3 scale) const {
    float w = size_.x * std::fabs(scale.x), h = size_.y * std::fabs(scale.y);
    float cx = position.x + offset_.x * scale.x, cy = position.y + offset_.y * scale.y;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
  }
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

  /// Index in the physics world's list of live colliders, or UINT32_MAX when not in it.
  uint32_t slotIndex() const { return slot_; }

 private:
  friend class Physics2D;
  Vector2 size_{1, 1};
  Vector2 offset_;
  uint32_t slot_ = UINT32_MAX;       // index in the physics world's collider list
  uint32_t layerSlot_ = UINT32_MAX;  // index in the list of its layer
  int filedLayer_ = 0;               // the layer whose list holds it
  bool stale_ = false;               // its box in the physics world waits to be computed again
  uint8_t touched_ = 0;              // its contacts wait to be found again (1), or were this step (2)
  bool wide_ = false;                // its box may span more cells than the grid files a box under
};

}  // namespace eng
