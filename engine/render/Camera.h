#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// Orthographic camera looking along +z. The logical screen is 1920 x 1080 pixels, origin at
/// the top-left, y down; the view shows 2 x orthographicSize world units vertically.
/// Screen and viewport points carry z as the distance in front of the camera, so that
/// ScreenToWorldPoint(WorldToScreenPoint(p)) == p.
class Camera final : public Component {
 public:
  static constexpr float kLogicalWidth = 1920;
  static constexpr float kLogicalHeight = 1080;

  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.12f, 0.1f, 1};
  /// Distance of the near plane in front of the camera (callers use it as a screen z).
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// The first enabled camera on an active object (creation order), or nullptr.
  static Camera* main();

  /// Logical screen pixels to a world point; screen.z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// World point to logical screen pixels (z = distance in front of the camera).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// World point to viewport (0..1, origin bottom-left as the view is seen).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// The same for a camera at eye with these half extents, for callers that read them once a frame.
  static Vector3 WorldToViewportPoint(Vector3 world, Vector3 eye, Vector2 half) {
    return {(world.x - eye.x) / (2 * half.x) + 0.5f, (world.y - eye.y) / (2 * half.y) + 0.5f, world.z - eye.z};
  }
  /// Viewport point (z = distance in front of the camera) to a world point.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  /// Logical screen pixels to viewport and back.
  static Vector3 ScreenToViewportPoint(Vector3 screen);
  static Vector3 ViewportToScreenPoint(Vector3 viewport) {
    return {viewport.x * kLogicalWidth, (1 - viewport.y) * kLogicalHeight, viewport.z};
  }
  /// Half extents of the view in world units.
  Vector2 HalfExtents() const;

  void OnEnable() override;
  void OnDisable() override;

  /// World units per logical screen pixel.
  float WorldUnitsPerPixel() const { return 2 * orthographicSize / kLogicalHeight; }
};

}  // namespace eng
