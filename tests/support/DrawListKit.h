// Small pictures and quads for tests that draw straight into a render backend.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShapeAtlas.h"

namespace testsupport {

// A checkerboard of two colours, so that a wrong texel or a shifted copy shows.
inline std::shared_ptr<eng::Sprite> Image(uint32_t a, uint32_t b, int size = 8) {
  auto s = std::make_shared<eng::Sprite>();
  s->name = "test image";
  s->width = s->height = size;
  for (int i = 0; i < size * size; ++i) s->pixels.push_back((i / size + i) % 2 ? a : b);
  return s;
}

inline void Quad(eng::DrawList& list, const eng::Rect& r, const eng::Sprite* image,
                 eng::Color tint = eng::Color::White()) {
  list.AddQuad({eng::Vector2{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}},
               {eng::Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}}, tint, image);
}

// An atlas entry's quad at origin, turned and scaled, laid out as the frame builder lays shapes out.
inline void AtlasQuad(eng::DrawList& list, const eng::ShapeAtlas::Entry& e, eng::Vector2 origin, float turn,
                      float scale, eng::Color tint) {
  const eng::Vector2 ex{std::cos(turn) * scale, std::sin(turn) * scale};
  const eng::Vector2 ey{std::sin(turn) * scale, -std::cos(turn) * scale};
  auto at = [&](float x, float y) { return origin + ex * x + ey * y; };
  const eng::Vector2 lo = e.boxMin, hi = e.boxMax;
  const eng::DrawVertex v[4] = {{at(lo.x, lo.y), tint, {e.uvMin.x, e.uvMax.y}},
                                {at(hi.x, lo.y), tint, {e.uvMax.x, e.uvMax.y}},
                                {at(hi.x, hi.y), tint, {e.uvMax.x, e.uvMin.y}},
                                {at(lo.x, hi.y), tint, {e.uvMin.x, e.uvMin.y}}};
  static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(v, 4, kQuad, 6, e.page);
}

}  // namespace testsupport
