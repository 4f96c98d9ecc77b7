#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// One flat-coloured piece of an attachment, already cut into triangles in bone space.
struct ShapePart {
  std::vector<Vector2> triangles;  ///< three points per triangle
  Color color;
  /// The renderer's name for this part's rasterised image (0 until first drawn). Parts are
  /// not changed once made; a copy shares the image.
  mutable uint32_t atlasKey = 0;
  /// What the renderer last found for this part drawn alone, and for it as the first of
  /// several drawn as one, so that a skeleton drawn at the same size frame after frame does
  /// not look its shapes up again: opaque to all but the shape atlas, which checks it.
  struct AtlasMemo {
    uint32_t generation = 0;  ///< 0: nothing kept
    float pixelsPerUnit = 0;
    int level = 0;
    const void* key = nullptr;
    const void* entry = nullptr;
  };
  mutable AtlasMemo alone{}, first{};
};

/// What a slot shows: one or more filled shapes in the space of the slot's bone. Shapes are
/// cut into triangles once, when the skeleton is loaded, so posing only transforms points.
class Attachment {
 public:
  std::string name;
  std::vector<ShapePart> parts;  ///< drawn in order, first at the back

  /// Adds a simple polygon (either winding, convex or not) given by its outline.
  Attachment& AddPolygon(const std::vector<Vector2>& outline, Color color);
  /// Adds an ellipse centred at centre with radii rx, ry, turned by rotation degrees.
  Attachment& AddEllipse(Vector2 centre, float rx, float ry, float rotation, Color color);
  /// Adds a rectangle centred at centre; cornerRadius rounds its corners.
  Attachment& AddRect(Vector2 centre, float width, float height, float cornerRadius, float rotation, Color color);
  /// Adds a stroke of the given width through points; joints are always round so bends
  /// show no gaps, the two ends are round or cut square.
  Attachment& AddLine(const std::vector<Vector2>& points, float width, bool roundCaps, Color color);

  /// Cuts a simple polygon into triangles by ear clipping; a polygon that crosses itself
  /// still yields triangles (a fan over what is left) rather than nothing.
  static std::vector<Vector2> Triangulate(std::vector<Vector2> outline);
};

}  // namespace eng
