#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Affine2.h"

namespace eng {

struct ShapePart;

/// One filled shape of a posed skeleton, ready to draw: world-space triangles (three points
/// each) in one flat colour, the tint and fill already applied. A skeleton yields its shapes
/// back to front. The part it comes from and the map of the part's space to the world are
/// kept too, so a renderer can draw the part as a whole (the triangles may be left out).
struct SkeletonShape {
  std::vector<Vector2> triangles;
  Color color;
  const ShapePart* part = nullptr;
  Affine2 map = {};
};

}  // namespace eng
