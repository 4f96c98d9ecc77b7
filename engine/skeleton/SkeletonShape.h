#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// One filled shape of a posed skeleton, ready to draw: world-space triangles (three points
/// each) in one flat colour, the tint and fill already applied. A skeleton yields its shapes
/// back to front.
struct SkeletonShape {
  std::vector<Vector2> triangles;
  Color color;
};

}  // namespace eng
