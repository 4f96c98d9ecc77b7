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
    /// A convex polygon inside the box, in page coordinates, that holds every point where a
    /// filtered sample of the page is not clear: a backend that fills the polygon instead of
    /// the box changes no pixel and fills fewer. Corners are cut only where that spares more
    /// pixels than the triangle it adds costs.
    std::vector<Vector2> outlineUv;
  };
  /// The entry for the part drawn at about pixelsPerUnit screen pixels per unit of its own
  /// space; null for a part with no area.
  static const Entry* For(const ShapePart& part, float pixelsPerUnit);
  /// The entry for parts drawn one over the other in the same space (an attachment's shapes),
  /// composited once in their own colours into one image: drawn as one quad whose vertices
  /// carry the tint the parts share, it shows what drawing each part in its tinted colour
  /// would, when that tint is opaque. One part is For's entry. Null when they have no area.
  static const Entry* ForGroup(const ShapePart* const* parts, size_t count, float pixelsPerUnit);
  /// A place on a page holding a copy of a small sprite (at most kSmallSprite pixels), with
  /// its edge pixels repeated around it so that filtering at its rim reads what it would from
  /// the sprite's own texture: drawn from the page, it batches with the shapes drawn around it
  /// instead of switching textures. uvMin..uvMax is the sprite's own pixels. Null for a larger
  /// sprite, or one repainted again and again.
  static const Entry* ForSprite(const Sprite& sprite);
  static constexpr int kSmallSprite = 1024;
  /// The entry whose page rectangle starts at uvTopLeft on page, as a quad of it carries it
  /// (its top-left corner's texture coordinates); null when there is none.
  static const Entry* At(const Sprite* page, Vector2 uvTopLeft);
  /// Whether the sprite is one of the atlas's pages.
  static bool IsPage(const Sprite* sprite);
  /// A page's pixels are only ever added to (new entries in clear places), so its `version`
  /// stays what it was when the page was made, and what was drawn from it stays the same:
  /// instead, each place written counts as a revision of the page. The box (in pixels) around
  /// the places written after revision `since`, and the page's revision now; false for a
  /// sprite that is not a page.
  struct Written {
    uint32_t revision = 0;
    int x = 0, y = 0, width = 0, height = 0;  ///< empty when nothing was written since
  };
  static bool WrittenSince(const Sprite* page, uint32_t since, Written& out);
  /// Forgets every entry and page (tests).
  static void Clear();
  /// Pages made so far (tests, debug).
  static size_t pageCount();

  /// Coverage of the triangles (three points each) over a width x height grid of pixels,
  /// where pixel (i, j) covers [i, i+1] x [j, j+1] of the triangles' own coordinates:
  /// 0..255 per pixel, sampled 4 x 4 within it.
  static std::vector<uint8_t> Rasterise(const std::vector<Vector2>& triangles, int width, int height);
  /// The outline for a width x height grid of coverage (as Rasterise gives it), in the grid's
  /// pixel coordinates: convex, within [0, width] x [0, height], holding every point whose
  /// bilinear sample of the grid is not 0. `triangleCost` is the area a cut corner must spare
  /// to be worth its triangle. Empty when every pixel is 0.
  static std::vector<Vector2> Outline(const std::vector<uint8_t>& coverage, int width, int height, float triangleCost);
};

}  // namespace eng
