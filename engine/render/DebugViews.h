#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class DrawList;

/// A rectangle the rows-and-cells view outlines, in world units, with an optional label.
struct DebugRect {
  Rect world;
  Color color{0.3f, 0.8f, 1, 0.9f};
  std::string label;
};

/// Overlays a developer switches on in the running game: F1 colliders, F2 the rows and
/// cells (the game names them; without a source a one-unit world grid), F3 frame timings
/// (the whole frame, then logic, physics, render and present apart, smoothed).
class DebugViews {
 public:
  enum class View { Colliders, Grid, Timings };

  static void Toggle(View view);
  static void Set(View view, bool on);
  static bool IsOn(View view);
  /// Parses "colliders", "grid" or "timings".
  static bool Parse(const std::string& name, View& view);
  /// Supplies the rectangles of the grid view (replaces any earlier source; empty clears).
  static void SetGridSource(std::function<std::vector<DebugRect>()> source);
  /// Notes one presented frame: real seconds since the previous one, its draw counts (and of
  /// them those taken from the window's still-layer cache), and the phases of the frame
  /// before it (FrameTimes::last).
  static void RecordFrame(float realSeconds, size_t drawCalls, size_t triangles, size_t stillDraws = 0);
  /// Adds the views that are on to the list (logical screen pixels).
  static void Emit(DrawList& list);
  static void Reset();
};

}  // namespace eng
