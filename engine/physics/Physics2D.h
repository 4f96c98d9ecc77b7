#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"

namespace eng {

/// Result of a ray cast; converts to false when nothing was hit.
struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

/// Up to 32 named layers; masks are bit sets of layers.
class LayerMask {
 public:
  static constexpr int kAll = -1;
  /// Names a layer slot (0..31).
  static void SetLayerName(int layer, std::string name);
  /// Layer number of a name, or -1.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// Mask of the named layers; unknown names are left out.
  static int GetMask(std::initializer_list<std::string_view> names);
};

/// Trigger contacts and spatial queries over the enabled box colliders of active objects.
class Physics2D {
 public:
  /// Whether contacts between two layers are made (default: all pairs).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  /// Nearest collider along the ray; a collider containing the origin is hit at distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = LayerMask::kAll);
  /// Every collider along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                              int layerMask = LayerMask::kAll);
  /// First collider (creation order) overlapping the box; angle is ignored (axis-aligned).
  static BoxCollider2D* OverlapBox(Vector2 center, Vector2 size, float angle = 0, int layerMask = LayerMask::kAll);
  static std::vector<BoxCollider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle = 0,
                                                   int layerMask = LayerMask::kAll);
  /// Colliders containing the point.
  static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point, int layerMask = LayerMask::kAll);

  /// One physics step: finds contacts and dispatches exits, then enters.
  static void Step();
  /// Number of contacts currently held (tests, debug view).
  static size_t ContactCount();
  /// The broad phase's cell size as of the last step (tests, debug view).
  static float GridCell();
  /// Wires the physics layer into the frame loop.
  static void Install();
  /// Forgets every collider and contact; layer names and the layer matrix stay.
  static void Reset();
  /// Files colliders whose object changed layer under their new layer, and computes the
  /// boxes that changed (steps and queries do both themselves).
  static void SyncLayers();
  static void Refresh();

 private:
  friend class BoxCollider2D;
  static void ColliderEnabled(BoxCollider2D& c);
  static void ColliderDisabled(BoxCollider2D& c);
  static void ColliderDestroyed(BoxCollider2D& c);
  static void ColliderChanged(BoxCollider2D& c);
  static void FileUnderLayer(BoxCollider2D& c, int layer, Rect box);
  static Rect RemoveFromLayer(BoxCollider2D& c);
  static void Touch(BoxCollider2D& c);
  static void MarkWide(BoxCollider2D& c, const Rect& box);
  static void MeasureCell();
  static bool FindFromChanges();
  static void FindAll();
};

}  // namespace eng
