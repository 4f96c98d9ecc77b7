#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// Axis-aligned box trigger. World box = position + offset x scale, size x |scale|;
/// rotation is ignored.
class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset;
  bool isTrigger = true;
  /// False for things that only answer a press (a pickup lying on the field): while a drag is
  /// under way, and on the frame it is released, the pointer looks past them to what lies
  /// below, so a drop lands there; a fresh press still reaches them (and a drag that began
  /// on one keeps it).
  bool takesDrops = true;

  /// The box in world space, from the current transform.
  Rect WorldBounds() const;
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;

  /// Index in the physics world's list of live colliders, or UINT32_MAX when not in it.
  uint32_t slotIndex() const { return slot_; }

 private:
  friend class Physics2D;
  uint32_t slot_ = UINT32_MAX;  // index in the physics world's collider list
};

}  // namespace eng
