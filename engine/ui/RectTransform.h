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
/// something it reads changed since the canvas's previous layout: these fields, its transform
/// (moved, turned, scaled, re-parented), its parent's rectangle or the canvas's placement.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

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

 private:
  friend class Canvas;
  friend struct CanvasLayout;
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
