#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { World, Self };

/// Position, rotation about z and scale of a game object, relative to its parent.
/// Every game object has exactly one, as its first component.
class Transform final : public Component {
 public:
  Vector3 localPosition;
  float localRotationZ = 0;  ///< degrees, counter-clockwise
  Vector3 localScale = Vector3::One();

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;

  /// Re-parents; with worldPositionStays the world position is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;
  void SetRotationZ(float worldDegrees);
  /// Product of the scales up the hierarchy (rotation ignored).
  Vector3 lossyScale() const;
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

 private:
  friend class GameObject;
  friend class World;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
