#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace eng {

class Camera;

/// Turns the scene into a draw list, back to front:
///  1. world renderers (sprites, skeletons, world-space canvases), sorted by sorting layer,
///     then sorting order, then distance from the camera (farther first), then creation
///     order; a SortingGroup makes its subtree one unit in that sort, and inside the unit
///     its renderers sort the same way among themselves;
///  2. screen-space canvases: camera ones, then overlay ones, by layer, order and creation;
///  3. debug views that are switched on.
class FrameBuilder {
 public:
  /// Clears list and fills it from the current scene as seen by the main camera.
  static void Build(DrawList& list);
  /// The world's drawables (renderers, skeletons, world canvases) in drawing order.
  static std::vector<const Component*> WorldDrawOrder();
};

}  // namespace eng
