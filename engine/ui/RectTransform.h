#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

/// Places a UI element inside its parent's rectangle, in canvas units (the 1920 x 1080
/// reference layout for screen canvases; y up, origin at the bottom-left). Anchors are
/// fractions of the parent's rectangle; with equal anchors, sizeDelta is the size and
/// anchoredPosition the pivot's offset from the anchor point. The canvas writes the
/// element's transform position (the pivot's world point) at every layout, and a transform
/// moved by code is taken back into anchoredPosition. A layout recomputes an element only when
/// something it reads changed since the canvas's previous layout: these values, its transform
/// (moved, turned, scaled, re-parented), its parent's rectangle or the canvas's placement.
///
/// The values read as members and change only through their setters (as a transform's do), so
/// that a canvas whose elements did not change is not walked at all.
class RectTransform final : public Component {
 public:
  RectTransform() = default;
  const Vector2& anchorMin = anchorMin_;
  const Vector2& anchorMax = anchorMax_;
  const Vector2& pivot = pivot_;
  const Vector2& anchoredPosition = anchoredPosition_;
  const Vector2& sizeDelta = sizeDelta_;

  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 size);

  /// Anchors and pivot at one point of the parent (e.g. {0, 1} top-left), with the pivot
  /// offset by position and the given size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  /// Fills the parent, inset by the given margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  /// The element's rectangle in canvas units from the last layout (scale applied).
  Rect canvasRect() const { return canvasRect_; }
  /// Width and height before the transform's scale, from the last layout.
  Vector2 size() const { return size_; }
  /// The root canvas the element belongs to, or nullptr when it is under none.
  Canvas* canvas() const;
  /// The rectangle in logical screen pixels (x/y top-left), from the last layout; empty
  /// when the element is under no canvas or its canvas cannot be seen.
  Rect ScreenRect() const;
  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// True when a logical screen point lies inside the element.
  bool ContainsScreenPoint(Vector2 screen) const;

  /// A number that changes whenever something a canvas layout reads may have changed: a value
  /// above, an element's transform (or an ancestor's), an element, graphic, widget or canvas
  /// enabled, disabled, created or destroyed. Layouts compare it with the one they last saw.
  static uint64_t layoutChanges();
  /// Counts a change (the UI's own classes call it when they are enabled or disabled).
  static void LayoutChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

 protected:
  void MarkDestroyed() override;

 private:
  friend class Canvas;
  friend struct CanvasLayout;
  // The layout's own writes of positions are not changes it must hear of.
  static void Quiet(bool quiet);
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Rect canvasRect_;
  Vector2 size_;
  Vector3 writtenLocal_;
  bool laidOut_ = false;
  // What the last layout read (the fields above and the transform's local values, bit for
  // bit), the frame it handed the children and the canvas layout it belonged to.
  std::array<float, 17> layoutInputs_{};
  const Transform* layoutParent_ = nullptr;
  std::array<float, 8> layoutFrame_{};
  uint64_t layoutPass_ = 0;
};

}  // namespace eng
