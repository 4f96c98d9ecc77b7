#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { World, Self };

/// Position, rotation about z and scale of a game object, relative to its parent.
/// Every game object has exactly one, as its first component.
///
/// The local values read as plain members and change only through their setters (or the
/// world-space ones), so that components watching the object hear of every change of its
/// place in the world, its own or an ancestor's: the physics world computes a collider's
/// box once per change instead of on every query. For the same reason the world position,
/// rotation and scale are worked out once per change and then read from the transform.
class Transform final : public Component {
 public:
  Transform() = default;
  const Vector3& localPosition = localPosition_;
  const float& localRotationZ = localRotationZ_;  ///< degrees, counter-clockwise
  const Vector3& localScale = localScale_;

  void SetLocalPosition(Vector3 position);
  void SetLocalRotationZ(float degrees);
  void SetLocalScale(Vector3 scale);

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;

  /// Re-parents; with worldPositionStays the world position is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // The world values are read far more often than they change: a read of a kept value is
  // inline, and only working one out again is a call.
  Vector3 position() const {
    if (!parent_) return localPosition_;
    return (kept_ & kPosition) ? worldPosition_ : WorkOutPosition();
  }
  void SetPosition(Vector3 world);
  float rotationZ() const {
    if (!parent_) return localRotationZ_;
    return (kept_ & kRotation) ? worldRotation_ : WorkOutRotation();
  }
  void SetRotationZ(float worldDegrees);
  /// Product of the scales up the hierarchy (rotation ignored).
  Vector3 lossyScale() const {
    if (!parent_) return localScale_;
    return (kept_ & kScale) ? worldScale_ : WorkOutScale();
  }
  /// position() and lossyScale() in one walk up the hierarchy (colliders need both).
  void WorldPositionAndScale(Vector3& position, Vector3& scale) const;

  /// Moves by delta, in world axes or along the object's own (rotated) axes.
  void Translate(Vector3 delta, Space space = Space::Self);
  /// Maps a point from this transform's local space to world space.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// The object's own x axis in world space.
  Vector2 right() const;

  /// Child by name, or by "a/b" path through children; nullptr when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  /// A watcher's OnTransformChanged is called whenever this object's world position,
  /// rotation or scale may have changed. Add and remove in pairs.
  void AddWatcher(Component& watcher);
  void RemoveWatcher(Component& watcher);

 private:
  friend class GameObject;
  friend class World;
  // Tells the watchers in this subtree that their world placement may have changed, after
  // forgetting every world value kept in it.
  void Changed();
  void Forget();
  void Notify();
  // Notes a world value kept here (bit), so that the next change above or here forgets it.
  void Keep(uint8_t bit) const;
  Vector3 WorkOutPosition() const;
  float WorkOutRotation() const;
  Vector3 WorkOutScale() const;
  void CountWatchers(int delta);  // up the ancestors
  Vector3 localPosition_;
  float localRotationZ_ = 0;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<Component*> watchers_;
  uint32_t watchedBelow_ = 0;  // watchers in this subtree, this object's included
  // World values, each computed exactly as the walk up the parents would, kept until the
  // object or an ancestor changes. keptBelow_: something in this subtree keeps a value (true
  // on every ancestor of a transform that does), so a change walks only where there is
  // something to forget.
  static constexpr uint8_t kPosition = 1, kRotation = 2, kScale = 4, kLastSet = 8;
  mutable uint8_t kept_ = 0;
  mutable bool keptBelow_ = false;
  mutable float worldRotation_ = 0;
  mutable Vector3 worldPosition_;
  mutable Vector3 worldScale_;
  // The world position SetPosition was last given, while kLastSet: the same one again under
  // the same parents gives the same local position, so it changes nothing.
  Vector3 lastSetWorld_;
};

}  // namespace eng
