#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace eng {

/// Where a text block's lines sit inside its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// One corner of a triangle, in logical screen pixels (1920 x 1080, y down).
struct DrawVertex {
  Vector2 position;
  Color color;
  Vector2 uv;  ///< 0..1 over the texture, v down
};

/// A block of text to lay out and draw inside a rectangle of the logical screen.
struct TextBlock {
  std::string text;  ///< UTF-8; '\n' breaks lines
  float size = 32;   ///< pixel height on the logical screen
  Color color = Color::White();
  Rect rect;  ///< logical pixels, x/y is the top-left corner
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;  ///< break lines that are wider than the rectangle
  bool bold = false;
  float lineSpacing = 1;
  Color shadowColor = Color::Clear();  ///< drawn first, offset by shadowOffset, when visible
  Vector2 shadowOffset{2, 2};
};

/// One draw: a run of triangles with one texture (or none), or one text block.
struct DrawCommand {
  enum class Kind { Triangles, Text };
  Kind kind = Kind::Triangles;
  const Sprite* texture = nullptr;  ///< not owned; null draws plain colour
  bool silhouette = false;          ///< texture alpha only, coloured by the vertices
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  uint32_t text = 0;  ///< index into texts for Kind::Text
};

/// Everything one frame draws, back to front, in logical screen pixels. The frame builder
/// fills it from the scene; a backend replays it (also again later, for a screenshot).
class DrawList {
 public:
  Color clearColor = Color::Black();
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<TextBlock> texts;
  std::vector<DrawCommand> commands;

  void Clear();
  /// Adds triangles; consecutive runs with the same texture are merged into one command.
  void AddTriangles(const DrawVertex* verts, size_t vertexCount, const uint32_t* idx, size_t indexCount,
                    const Sprite* texture = nullptr, bool silhouette = false);
  /// A textured (or plain) quad from corners in order bottom-left, bottom-right, top-right,
  /// top-left as seen on screen, with their texture coordinates.
  void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
               const Sprite* texture = nullptr, bool silhouette = false);
  /// A plain axis-aligned rectangle (x/y top-left).
  void AddRect(const Rect& rect, Color color);
  /// A rectangle outline of the given thickness, drawn inside the rectangle.
  void AddRectOutline(const Rect& rect, Color color, float thickness = 2);
  /// A line as a thin quad.
  void AddLine(Vector2 a, Vector2 b, Color color, float thickness = 2);
  /// A filled convex polygon (triangle fan from the first point).
  void AddConvexPolygon(const std::vector<Vector2>& points, Color color);
  void AddText(TextBlock block);

  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace eng
