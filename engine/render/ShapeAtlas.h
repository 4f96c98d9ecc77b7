#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace eng {

struct ShapePart;

/// Skeleton shapes rasterised once into shared texture pages, so that a posed shape is drawn
/// as one textured quad instead of its triangles, and a skeleton's shapes batch into one draw
/// of a page. A page holds coverage only (white, alpha = how much of the pixel the shape
/// covers); the shape's colour comes from the quad's vertices. Each shape is rasterised at
/// the power-of-two density at or above the one it is drawn at, on first use.
class ShapeAtlas {
 public:
  struct Entry {
    const Sprite* page = nullptr;
    Vector2 uvMin, uvMax;    ///< on the page; uvMin is the top-left (v down)
    Vector2 boxMin, boxMax;  ///< the quad in the shape's own space, padding included
  };
  /// The entry for the part drawn at about pixelsPerUnit screen pixels per unit of its own
  /// space; null for a part with no area.
  static const Entry* For(const ShapePart& part, float pixelsPerUnit);
  /// Forgets every entry and page (tests).
  static void Clear();
  /// Pages made so far (tests, debug).
  static size_t pageCount();

  /// Coverage of the triangles (three points each) over a width x height grid of pixels,
  /// where pixel (i, j) covers [i, i+1] x [j, j+1] of the triangles' own coordinates:
  /// 0..255 per pixel, sampled 4 x 4 within it.
  static std::vector<uint8_t> Rasterise(const std::vector<Vector2>& triangles, int width, int height);
};

}  // namespace eng
