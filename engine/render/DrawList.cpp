/*
 * Flattens shapes and text into shared arrays plus an ordered command list, which is what fixes
 * the drawing order. Rectangles, outlines and lines are reduced to quads, and quads and polygons
 * go through AddTriangles, which alone writes vertices and indices and decides whether a new
 * command is needed. Text takes its own path, with one command per block. Commands refer to the
 * arrays by index, so Clear must empty them together.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng {

void DrawList::Clear() {
  clearColor = Color::Black();
  vertices.clear();
  indices.clear();
  texts.clear();
  commands.clear();
}

void DrawList::AddTriangles(const DrawVertex* verts, size_t vertexCount, const uint32_t* idx, size_t indexCount,
                            const Sprite* texture, bool silhouette) {
  if (vertexCount == 0 || indexCount < 3) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts, verts + vertexCount);
  const auto first = static_cast<uint32_t>(indices.size());
  // Indices arrive relative to verts and are shifted by base; a trailing partial triangle is
  // dropped, so 8 indices add 6.
  for (size_t i = 0; i < indexCount - indexCount % 3; ++i) indices.push_back(base + idx[i]);
  const auto added = static_cast<uint32_t>(indices.size()) - first;
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    // Only the last command may grow, because joining an earlier one would draw these triangles
    // beneath whatever came between.
    if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.silhouette == silhouette &&
        last.firstIndex + last.indexCount == first) {
      last.indexCount += added;
      return;
    }
  }
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = texture;
  c.silhouette = silhouette;
  c.firstIndex = first;
  c.indexCount = added;
  commands.push_back(c);
}

void DrawList::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                       const Sprite* texture, bool silhouette) {
  if (color.a <= 0) return;
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
  static constexpr uint32_t kIdx[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(v, 4, kIdx, 6, texture, silhouette);
}

void DrawList::AddRect(const Rect& r, Color color) {
  AddQuad({Vector2{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}},
          {Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}}, color);
}

void DrawList::AddRectOutline(const Rect& r, Color color, float t) {
  if (r.width <= 0 || r.height <= 0) return;
  // Opposite strips may meet but not overlap: a 10 by 4 rectangle with thickness 3 gets 2.
  t = std::min(t, std::min(r.width, r.height) / 2);
  AddRect({r.x, r.y, r.width, t}, color);
  AddRect({r.x, r.yMax() - t, r.width, t}, color);
  // The side strips leave out the corners, which would otherwise blend twice in a translucent
  // colour.
  AddRect({r.x, r.y + t, t, r.height - 2 * t}, color);
  AddRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

void DrawList::AddLine(Vector2 a, Vector2 b, Color color, float thickness) {
  Vector2 d = (b - a).Normalized();
  if (d == Vector2{}) return;
  // The direction turned a quarter and scaled to half the thickness, so the quad straddles the
  // line.
  Vector2 n{-d.y * thickness / 2, d.x * thickness / 2};
  AddQuad({a - n, b - n, b + n, a + n}, {Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color);
}

void DrawList::AddConvexPolygon(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3 || color.a <= 0) return;
  std::vector<DrawVertex> v;
  v.reserve(points.size());
  for (Vector2 p : points) v.push_back({p, color, {0, 0}});
  std::vector<uint32_t> idx;
  // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
  AddTriangles(v.data(), v.size(), idx.data(), idx.size());
}

void DrawList::AddText(TextBlock block) {
  if (block.text.empty() || block.color.a <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  // Taken before the push, so it is the index the block is about to get.
  c.text = static_cast<uint32_t>(texts.size());
  texts.push_back(std::move(block));
  commands.push_back(c);
}

}  // namespace eng
