// The rasteriser's pixel loops (one pixel at a time, two with SSE2, four with AVX2) must draw
// the same bytes: spans of every length (not only whole groups), spans that begin or end on
// clear texels or lie wholly over them, or reach the texture's edges, every blend, white and
// tinted, textures turned, magnified and minified.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace eng {
namespace {

constexpr int kSize = 48, kTexture = 32;

// Clear margins three texels wide, a clear hole, texels clear in alpha only (colour left in
// them, which a plain "over" ignores and a premultiplied one adds), an opaque block and
// see-through texels elsewhere.
void Pattern(soft::Image& t) {
  t.Resize(kTexture, kTexture);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      uint32_t a = std::min(255, 30 + 9 * x + 4 * y);
      if (x >= 20 && x < 26 && y >= 6 && y < 14) a = 255;
      uint32_t r = (x * 41 + y * 7) & 0xFF, g = (x * 3 + y * 53) & 0xFF, b = ((x ^ y) * 23) & 0xFF;
      r = r * a / 255, g = g * a / 255, b = b * a / 255;
      if ((x + y) % 11 == 0) a = 0;  // colour without alpha
      const bool clear =
          x < 3 || y < 3 || x >= kTexture - 3 || y >= kTexture - 3 || ((x - 12) * (x - 12) + (y - 18) * (y - 18) < 12);
      t.Row(y)[x] = clear ? 0 : (a << 24) | (r << 16) | (g << 8) | b;
    }
}

void Backdrop(soft::Image& target) {
  target.Resize(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      target.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>((x * 5) << 16 | (y * 5) << 8 | ((x + y) * 3));
}

struct Corner {
  float x, y, u, v;
};

// Draws the quad a, b, c, d (two triangles) in one colour, textured unless `texture` is null.
void Quad(soft::Image& target, const soft::Image* texture, soft::Blend blend, const Corner (&q)[4], uint32_t argb) {
  auto v = [argb](const Corner& k) {
    return soft::Vertex{k.x,
                        k.y,
                        k.u,
                        k.v,
                        static_cast<uint8_t>(argb >> 16),
                        static_cast<uint8_t>(argb >> 8),
                        static_cast<uint8_t>(argb),
                        static_cast<uint8_t>(argb >> 24)};
  };
  const soft::Clip all{0, 0, kSize, kSize};
  soft::DrawTriangle(target, all, {texture, true}, blend, v(q[0]), v(q[1]), v(q[2]));
  soft::DrawTriangle(target, all, {texture, true}, blend, v(q[0]), v(q[2]), v(q[3]));
}

// A quad turned by `turn` about (cx, cy) with half-sizes hw, hh, over texture coordinates
// u0..u1, v0..v1.
void Turned(float cx, float cy, float hw, float hh, float turn, float u0, float v0, float u1, float v1,
            Corner (&q)[4]) {
  const float cs = std::cos(turn), sn = std::sin(turn);
  auto at = [&](float x, float y, float u, float v) {
    return Corner{cx + x * cs - y * sn, cy + x * sn + y * cs, u, v};
  };
  q[0] = at(-hw, -hh, u0, v0), q[1] = at(hw, -hh, u1, v0), q[2] = at(hw, hh, u1, v1), q[3] = at(-hw, hh, u0, v1);
}

struct Scene {
  std::string name;
  std::vector<std::pair<float, float>> strips;  // one-row strips: x at the left, width
  float turn = 0, half = 0, u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

std::vector<Scene> Scenes() {
  std::vector<Scene> scenes;
  // One span each, of every length from 1 to 13, some beginning or ending over the margin.
  Scene strips{"one-row strips of every length", {}};
  for (int w = 1; w <= 13; ++w) strips.strips.push_back({2.0f + static_cast<float>(w % 5), static_cast<float>(w)});
  scenes.push_back(strips);
  scenes.push_back({"turned and magnified, inside the texture", {}, 0.37f, 19, 0.06f, 0.07f, 0.95f, 0.93f});
  scenes.push_back({"turned the other way and minified", {}, -1.1f, 7.5f, 0.05f, 0.05f, 0.95f, 0.95f});
  scenes.push_back({"square to the rows (no change of row along a span)", {}, 0, 15.3f, 0.04f, 0.06f, 0.96f, 0.9f});
  scenes.push_back({"over the whole texture, edges clamped", {}, 0.2f, 21, 0, 0, 1, 1});
  scenes.push_back({"wholly over the clear margin", {}, 0.3f, 12, 0.0f, 0.0f, 0.06f, 0.9f});
  return scenes;
}

void Draw(const Scene& scene, soft::Blend blend, uint32_t argb, const soft::Image& texture, soft::Image& target) {
  Backdrop(target);
  Corner q[4];
  if (!scene.strips.empty()) {
    float y = 1.5f;
    for (auto [x, w] : scene.strips) {
      // Texel coordinates from inside the near margin to inside the far one.
      q[0] = {x, y, 0.07f, 0.4f}, q[1] = {x + w, y, 0.93f, 0.45f}, q[2] = {x + w, y + 1, 0.93f, 0.5f},
      q[3] = {x, y + 1, 0.07f, 0.45f};
      Quad(target, &texture, blend, q, argb);
      y += 3;
    }
    return;
  }
  Turned(23.7f, 24.2f, scene.half, scene.half * 0.8f, scene.turn, scene.u0, scene.v0, scene.u1, scene.v1, q);
  Quad(target, &texture, blend, q, argb);
}

TEST(SoftRasterPixelLoops, AllDrawTheSameBytes) {
  soft::Image texture;
  Pattern(texture);
  struct Way {
    const char* name;
    soft::Blend blend;
    uint32_t argb;
  };
  const Way ways[] = {
      {"replace, white", soft::Blend::None, 0xFFFFFFFFu},
      {"over, white", soft::Blend::Alpha, 0xFFFFFFFFu},
      {"over, tinted", soft::Blend::Alpha, 0xB4C8783Cu},
      {"premultiplied, white", soft::Blend::Premultiplied, 0xFFFFFFFFu},
      {"premultiplied, tinted", soft::Blend::Premultiplied, 0xC8A07850u},
  };
  const soft::PixelLoop wide[] = {soft::PixelLoop::Sse2, soft::PixelLoop::Avx2};
  for (const Scene& scene : Scenes())
    for (const Way& way : ways) {
      SCOPED_TRACE(scene.name + ", " + way.name);
      ASSERT_TRUE(soft::UsePixelLoop(soft::PixelLoop::One));
      soft::Image want, got;
      Draw(scene, way.blend, way.argb, texture, want);
      for (soft::PixelLoop loop : wide) {
        SCOPED_TRACE(loop == soft::PixelLoop::Sse2 ? "SSE2" : "AVX2");
        if (!soft::UsePixelLoop(loop)) continue;  // not on this processor
        Draw(scene, way.blend, way.argb, texture, got);
        for (int i = 0; i < kSize * kSize; ++i)
          ASSERT_EQ(got.data()[i], want.data()[i]) << "pixel " << i % kSize << "," << i / kSize;
      }
    }
  soft::UsePixelLoop(soft::PixelLoop::Widest);
}

// Over texels that are all one colour the filter gives that colour back exactly, so every
// covered pixel must be the blend's own arithmetic: colour + what is there * (255 - alpha),
// rounded; and clear texels leave the target as it was, in every loop.
TEST(SoftRasterPixelLoops, BlendExactlyOverOneColour) {
  const soft::PixelLoop loops[] = {soft::PixelLoop::One, soft::PixelLoop::Sse2, soft::PixelLoop::Avx2};
  for (uint32_t texel : {0x80402010u, 0xFF336699u, 0x01010101u, 0u}) {
    soft::Image texture;
    texture.Resize(8, 8);
    std::fill(texture.data(), texture.data() + texture.size(), texel);
    for (soft::PixelLoop loop : loops) {
      SCOPED_TRACE(std::to_string(static_cast<int>(loop)) + ", texel " + std::to_string(texel));
      if (!soft::UsePixelLoop(loop)) continue;
      soft::Image target, before, cover;
      Backdrop(target);
      Backdrop(before);
      cover.Resize(kSize, kSize);
      Corner q[4];
      Turned(24.1f, 23.8f, 17, 13, 0.5f, 0.1f, 0.1f, 0.9f, 0.9f, q);
      Quad(target, &texture, soft::Blend::Premultiplied, q, 0xFFFFFFFFu);
      Quad(cover, nullptr, soft::Blend::None, q, 0xFFFFFFFFu);
      int covered = 0;
      for (int i = 0; i < kSize * kSize; ++i) {
        const uint32_t d = before.data()[i], a = texel >> 24;
        uint32_t want = 0;
        for (int k = 0; k < 32; k += 8) {
          const uint32_t m = ((d >> k) & 0xFF) * (255 - a) + 128;
          want |= std::min<uint32_t>(255, ((texel >> k) & 0xFF) + ((m + (m >> 8)) >> 8)) << k;
        }
        covered += cover.data()[i] != 0;
        ASSERT_EQ(target.data()[i], cover.data()[i] ? want : d) << "pixel " << i % kSize << "," << i / kSize;
      }
      EXPECT_GT(covered, 500);
    }
  }
  soft::UsePixelLoop(soft::PixelLoop::Widest);
}

// One texel a pixel at the texels' centres, the whole texture: every pixel is its texel, in
// the rows and columns whose filter reaches past the texture's edge (clamped) as in the
// others.
TEST(SoftRasterPixelLoops, ACopyOneTexelAPixelGivesTheTexelsBack) {
  soft::Image texture;
  Pattern(texture);
  const soft::PixelLoop loops[] = {soft::PixelLoop::One, soft::PixelLoop::Sse2, soft::PixelLoop::Avx2};
  for (soft::PixelLoop loop : loops) {
    SCOPED_TRACE(static_cast<int>(loop));
    if (!soft::UsePixelLoop(loop)) continue;
    soft::Image target;
    Backdrop(target);
    const float w = kTexture;
    const Corner q[4] = {{3, 5, 0, 0}, {3 + w, 5, 1, 0}, {3 + w, 5 + w, 1, 1}, {3, 5 + w, 0, 1}};
    Quad(target, &texture, soft::Blend::None, q, 0xFFFFFFFFu);
    for (int y = 0; y < kTexture; ++y)
      for (int x = 0; x < kTexture; ++x) ASSERT_EQ(target.Row(y + 5)[x + 3], texture.Row(y)[x]) << x << "," << y;
  }
  soft::UsePixelLoop(soft::PixelLoop::Widest);
}

TEST(SoftRasterPixelLoops, WidestIsChosenByDefault) {
  ASSERT_TRUE(soft::UsePixelLoop(soft::PixelLoop::Widest));
  const soft::PixelLoop widest = soft::PixelLoopInUse();
  EXPECT_NE(widest, soft::PixelLoop::Widest);
  ASSERT_TRUE(soft::UsePixelLoop(soft::PixelLoop::One));
  EXPECT_EQ(soft::PixelLoopInUse(), soft::PixelLoop::One);
  soft::UsePixelLoop(soft::PixelLoop::Widest);
  EXPECT_EQ(soft::PixelLoopInUse(), widest);
}

}  // namespace
}  // namespace eng
