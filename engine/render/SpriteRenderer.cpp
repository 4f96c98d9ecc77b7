/*
 * Works out where a sprite lies in the world: DrawnSize picks its size, WorldCorners places that
 * around the pivot and transforms it, and bounds encloses the corners.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace eng {

Vector2 SpriteRenderer::DrawnSize() const {
  Vector2 own = sprite ? sprite->worldSize() : Vector2{};
  // Each axis falls back separately: size {2, 0} on a 1 by 3 sprite gives 2 by 3.
  return {size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
}

std::array<Vector2, 4> SpriteRenderer::WorldCorners() const {
  Vector2 s = DrawnSize();
  Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
  float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
  const Transform& t = transform();
  return {Vector2(t.TransformPoint({x0, y0, 0})), Vector2(t.TransformPoint({x1, y0, 0})),
          Vector2(t.TransformPoint({x1, y1, 0})), Vector2(t.TransformPoint({x0, y1, 0}))};
}

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  auto c = WorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  // Under rotation, different corners can hold the extremes.
  for (const Vector2& p : c) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
