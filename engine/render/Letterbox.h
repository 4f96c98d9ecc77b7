#pragma once
#include "engine/core/Math.h"

namespace eng {

/// Fits the 1920 x 1080 logical screen into a window of any shape, centred, with bars on
/// the sides or top and bottom, and maps points between window and logical pixels.
struct Letterbox {
  float windowWidth = 1920, windowHeight = 1080;
  float scale = 1;  ///< window pixels per logical pixel
  Vector2 offset;   ///< window position of the logical top-left corner

  /// The letterbox for a window of the given size in pixels (a degenerate size gives scale 1).
  static Letterbox Fit(float windowWidth, float windowHeight);
  /// Window pixels to logical pixels; points in the bars map outside 0..1920 / 0..1080.
  Vector2 WindowToLogical(Vector2 window) const;
  Vector2 LogicalToWindow(Vector2 logical) const;
  /// The window rectangle that shows the logical screen.
  Rect Viewport() const;
  /// True when a window point lies on the logical screen (not in a bar).
  bool ContainsWindowPoint(Vector2 window) const;
};

}  // namespace eng
