// Small pictures and quads for tests that draw straight into a render backend.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Sprite.h"
#include "engine/render/DrawList.h"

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

}  // namespace testsupport
