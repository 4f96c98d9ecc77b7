// The processor's rasteriser (CpuRenderDevice over SoftRaster) against SDL's OpenGL renderer
// (software GL on the offscreen video driver): each case draws the same calls through both
// devices into a small canvas, and every pixel must agree to rounding. Also the fill rule on
// its own: triangles sharing edges fill each pixel exactly once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/CpuRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "support/OffscreenVideo.h"

namespace eng {
namespace {

constexpr int kW = 96, kH = 64;

SDL_BlendMode PremultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A 16 x 16 texture with colour and alpha changing across it (and a clear corner), optionally
// premultiplied, or white with that alpha (a silhouette).
std::vector<uint32_t> Pattern(bool premultiplied, bool white = false) {
  std::vector<uint32_t> p(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint32_t a = x + y < 6 ? 0 : std::min(255, 40 + 14 * x + 3 * y);
      uint32_t r = (x * 37 + y * 11) & 0xFF, g = (x * 5 + y * 29) & 0xFF, b = ((x ^ y) * 17) & 0xFF;
      if (white) r = g = b = 255;
      if (premultiplied) r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
      p[static_cast<size_t>(y) * 16 + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return p;
}

DeviceTexture* Upload(RenderDevice& d, const std::vector<uint32_t>& pixels, int w, int h, SDL_BlendMode blend,
                      SDL_ScaleMode scale = SDL_ScaleModeLinear) {
  DeviceTexture* t = d.CreateTexture(w, h, false);
  if (!t) return nullptr;
  d.UpdateTexture(t, nullptr, pixels.data(), w * 4);
  d.SetTextureBlendMode(t, blend);
  d.SetTextureScaleMode(t, scale);
  return t;
}

struct Corner {
  float x, y, u, v;
  SDL_Color c;
};

void Triangles(RenderDevice& d, DeviceTexture* t, const std::vector<Corner>& corners, const std::vector<int>& idx) {
  std::vector<float> xy, uv;
  std::vector<SDL_Color> colors;
  for (const Corner& k : corners)
    xy.insert(xy.end(), {k.x, k.y}), uv.insert(uv.end(), {k.u, k.v}), colors.push_back(k.c);
  d.Geometry(t, xy.data(), 8, colors.data(), 4, t ? uv.data() : nullptr, 8, static_cast<int>(corners.size()),
             idx.data(), static_cast<int>(idx.size()), 4);
}

// A quad turned by `turn` radians about (cx, cy), half-sizes hw, hh, over the whole texture.
std::vector<Corner> Turned(float cx, float cy, float hw, float hh, float turn, SDL_Color c) {
  const float cs = std::cos(turn), sn = std::sin(turn);
  auto at = [&](float x, float y, float u, float v) {
    return Corner{cx + x * cs - y * sn, cy + x * sn + y * cs, u, v, c};
  };
  return {at(-hw, -hh, 0, 0), at(hw, -hh, 1, 0), at(hw, hh, 1, 1), at(-hw, hh, 0, 1)};
}
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// A patterned backdrop, so that blending shows.
void Backdrop(RenderDevice& d) {
  d.SetClipRect(nullptr);
  d.SetDrawBlendMode(SDL_BLENDMODE_NONE);
  d.SetDrawColor(40, 90, 160, 255);
  d.Clear();
  d.SetDrawColor(200, 170, 60, 255);
  for (int x = 0; x < kW; x += 16) {
    const SDL_Rect r{x, 0, 8, kH};
    d.FillRect(&r);
  }
  d.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
}

struct Case {
  const char* name;
  std::function<void(RenderDevice&)> draw;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"turned bilinear quad, plain alpha, magnified",
       [](RenderDevice& d) {
         DeviceTexture* t = Upload(d, Pattern(false), 16, 16, SDL_BLENDMODE_BLEND);
         Triangles(d, t, Turned(47.3f, 31.6f, 26, 21, 0.41f, {255, 255, 255, 255}), kQuad);
         d.DestroyTexture(t);
       }},
      {"turned bilinear quad, premultiplied, minified and tinted",
       [](RenderDevice& d) {
         DeviceTexture* t = Upload(d, Pattern(true), 16, 16, PremultipliedOver());
         // A premultiplied tint: colour already times its alpha.
         Triangles(d, t, Turned(30.4f, 30.2f, 6.3f, 5.1f, -0.93f, {180, 150, 90, 200}), kQuad);
         Triangles(d, t, Turned(70.2f, 25.7f, 18, 14, 2.2f, {255, 255, 255, 255}), kQuad);
         d.DestroyTexture(t);
       }},
      {"colours blended across a plain triangle",
       [](RenderDevice& d) {
         Triangles(d, nullptr,
                   {{4.2f, 3.7f, 0, 0, {255, 0, 0, 255}},
                    {90.6f, 12.1f, 0, 0, {0, 255, 40, 120}},
                    {30.3f, 60.8f, 0, 0, {20, 60, 255, 200}}},
                   {0, 1, 2});
       }},
      {"silhouette: texture alpha coloured by the corners",
       [](RenderDevice& d) {
         DeviceTexture* t = Upload(d, Pattern(false, true), 16, 16, SDL_BLENDMODE_BLEND);
         std::vector<Corner> q = Turned(48.1f, 32.3f, 30, 24, 0.2f, {250, 40, 30, 230});
         q[2].c = {30, 40, 250, 160};
         Triangles(d, t, q, kQuad);
         d.DestroyTexture(t);
       }},
      {"clip rectangle",
       [](RenderDevice& d) {
         DeviceTexture* t = Upload(d, Pattern(false), 16, 16, SDL_BLENDMODE_BLEND);
         const SDL_Rect clip{17, 9, 41, 30};
         d.SetClipRect(&clip);
         Triangles(d, t, Turned(40.5f, 30.5f, 40, 30, 0.3f, {255, 255, 255, 255}), kQuad);
         Triangles(d, nullptr, Turned(20.2f, 20.3f, 12, 12, 0.7f, {255, 255, 0, 128}), kQuad);
         d.SetClipRect(nullptr);
         d.DestroyTexture(t);
       }},
      {"unblended opaque quad",
       [](RenderDevice& d) {
         std::vector<uint32_t> p = Pattern(false);
         for (uint32_t& v : p) v |= 0xFF000000u;
         DeviceTexture* t = Upload(d, p, 16, 16, SDL_BLENDMODE_NONE);
         Triangles(d, t, Turned(48.6f, 31.4f, 35, 22, -0.25f, {255, 255, 255, 255}), kQuad);
         d.DestroyTexture(t);
       }},
      {"one texel a pixel, nearest, colour and alpha modulated (text)",
       [](RenderDevice& d) {
         DeviceTexture* t = Upload(d, Pattern(false), 16, 16, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
         d.SetTextureColorMod(t, 250, 200, 90);
         d.SetTextureAlphaMod(t, 190);
         const SDL_FRect at{13, 21, 16, 16};
         d.CopyF(t, nullptr, &at);
         const SDL_Rect part{4, 2, 9, 11};
         const SDL_FRect there{61, 7, 9, 11};
         d.CopyF(t, &part, &there);
         d.DestroyTexture(t);
       }},
      {"scaled copy and fractional fills",
       [](RenderDevice& d) {
         DeviceTexture* t = Upload(d, Pattern(false), 16, 16, SDL_BLENDMODE_BLEND);
         const SDL_FRect big{5.25f, 3.75f, 50.5f, 41.25f};
         d.CopyF(t, nullptr, &big);
         d.SetDrawColor(255, 255, 255, 100);
         const SDL_FRect fill{50.3f, 20.6f, 30.4f, 25.2f};
         d.FillRectF(&fill);
         d.DestroyTexture(t);
       }},
      {"drawn into a texture, then copied out",
       [](RenderDevice& d) {
         DeviceTexture* layer = d.CreateTexture(kW, kH, true);
         DeviceTexture* before = d.GetRenderTarget();
         d.SetRenderTarget(layer);
         d.SetDrawBlendMode(SDL_BLENDMODE_NONE);
         d.SetDrawColor(10, 120, 60, 255);
         d.Clear();
         DeviceTexture* t = Upload(d, Pattern(true), 16, 16, PremultipliedOver());
         Triangles(d, t, Turned(44.8f, 30.1f, 25, 20, 0.6f, {255, 255, 255, 255}), kQuad);
         d.SetRenderTarget(before);
         d.SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
         const SDL_Rect part{8, 6, 60, 40};
         d.Copy(layer, &part, &part);
         d.DestroyTexture(t);
         d.DestroyTexture(layer);
       }},
  };
  return cases;
}

class SoftRasterTest : public testsupport::OffscreenVideoTest {};

TEST_F(SoftRasterTest, DrawsAsSoftwareGlDoes) {
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl") {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
  }
  {
    SdlRenderDevice gl(renderer);
    DeviceTexture* canvas = gl.CreateTexture(kW, kH, true);
    ASSERT_NE(canvas, nullptr);
    for (const Case& c : Cases()) {
      SCOPED_TRACE(c.name);
      gl.SetRenderTarget(canvas);
      Backdrop(gl);
      c.draw(gl);
      std::vector<uint32_t> want(static_cast<size_t>(kW) * kH);
      ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, want.data(), kW * 4), 0);
      gl.SetRenderTarget(nullptr);

      CpuRenderDevice cpu(kW, kH);
      Backdrop(cpu);
      c.draw(cpu);
      const uint32_t* got = cpu.frame().data();
      int worst = 0, off = 0;
      for (size_t i = 0; i < want.size(); ++i) {
        const int d = testsupport::ChannelDiff(want[i], got[i]);
        worst = std::max(worst, d);
        off += d > 1;
      }
      EXPECT_LE(worst, 3);
      // Rounding, not a different picture: few pixels beyond one level.
      EXPECT_LE(off, kW * kH / 50) << "worst " << worst;
    }
    gl.DestroyTexture(canvas);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

// Triangles sharing edges, drawn half see-through over black: a pixel blended twice (or left
// out) would show. A quad split on its diagonal through pixel centres, and a fan round a
// centre that lies on a pixel's centre, edges through other centres.
TEST(SoftRasterFillRule, SharedEdgesFillEachPixelOnce) {
  struct Shape {
    const char* name;
    std::vector<soft::Vertex> corners;
    std::vector<int> idx;
  };
  auto v = [](float x, float y) { return soft::Vertex{x, y, 0, 0, 255, 255, 255, 128}; };
  std::vector<Shape> shapes;
  shapes.push_back(
      {"quad on its diagonal", {v(4.5f, 4.5f), v(40.5f, 4.5f), v(40.5f, 30.5f), v(4.5f, 30.5f)}, {0, 1, 2, 0, 2, 3}});
  Shape fan{"fan", {v(32.5f, 32.5f)}, {}};
  for (int k = 0; k < 12; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / 12;
    fan.corners.push_back(v(32.5f + std::round(20 * std::cos(a)), 32.5f + std::round(20 * std::sin(a))));
  }
  for (int k = 0; k < 12; ++k) fan.idx.insert(fan.idx.end(), {0, 1 + k, 1 + (k + 1) % 12});
  shapes.push_back(fan);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    soft::Image once, each;
    once.Resize(64, 64);
    each.Resize(64, 64);
    const soft::Clip all{0, 0, 64, 64};
    for (size_t k = 0; k + 2 < s.idx.size(); k += 3)
      soft::DrawTriangle(each, all, {}, soft::Blend::Alpha, s.corners[s.idx[k]], s.corners[s.idx[k + 1]],
                         s.corners[s.idx[k + 2]]);
    // The same area as one count per pixel: each triangle drawn alone into its own image,
    // with coverage summed.
    std::vector<int> covered(64 * 64, 0);
    for (size_t k = 0; k + 2 < s.idx.size(); k += 3) {
      once.Resize(64, 64);
      soft::DrawTriangle(once, all, {}, soft::Blend::None, s.corners[s.idx[k]], s.corners[s.idx[k + 1]],
                         s.corners[s.idx[k + 2]]);
      for (size_t i = 0; i < covered.size(); ++i) covered[i] += once.data()[i] != 0;
    }
    int twice = 0, inside = 0;
    for (size_t i = 0; i < covered.size(); ++i) {
      twice += covered[i] > 1;
      inside += covered[i] == 1;
      // Covered once: one blend of white at alpha 128 over black; never: untouched.
      const uint32_t want = covered[i] ? 0x80808080u : 0;
      if (covered[i] <= 1) {
        EXPECT_EQ(each.data()[i] & 0xFFFFFFu, want & 0xFFFFFFu) << "pixel " << i;
      }
    }
    EXPECT_EQ(twice, 0);
    EXPECT_GT(inside, 300);
  }
  // No gaps: the quad on its diagonal covers exactly the centres inside its rectangle
  // (x 5..40, y 5..30: centres on the left and top edges belong to it, the others not).
  soft::Image quad;
  quad.Resize(64, 64);
  const soft::Clip all{0, 0, 64, 64};
  const auto& q = shapes[0].corners;
  soft::DrawTriangle(quad, all, {}, soft::Blend::None, q[0], q[1], q[2]);
  soft::DrawTriangle(quad, all, {}, soft::Blend::None, q[0], q[2], q[3]);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool in = x >= 4 && x < 40 && y >= 4 && y < 30;
      EXPECT_EQ(quad.Row(y)[x] != 0, in) << x << "," << y;
    }
}

// Corners that are not numbers, or lie absurdly far off, draw nothing; texture coordinates
// that are not numbers sample somewhere inside the texture; and a triangle far larger than
// the target stays inside the clip.
TEST(SoftRasterFillRule, OddCornersStayInside) {
  soft::Image target, texture;
  target.Resize(32, 32);
  texture.Resize(4, 4);
  std::fill(texture.data(), texture.data() + texture.size(), 0xFFFF0000u);
  const soft::Clip clip{4, 4, 20, 20};
  const float nan = std::nanf(""), inf = INFINITY;
  auto v = [](float x, float y, float u = 0, float w = 0) { return soft::Vertex{x, y, u, w, 255, 255, 255, 255}; };
  soft::DrawTriangle(target, clip, {}, soft::Blend::None, v(nan, 1), v(30, 1), v(1, 30));
  soft::DrawTriangle(target, clip, {}, soft::Blend::None, v(inf, 1), v(30, 1), v(1, 30));
  soft::DrawTriangle(target, clip, {}, soft::Blend::None, v(-3e9f, 1), v(30, 1), v(1, 30));
  EXPECT_TRUE(std::all_of(target.data(), target.data() + target.size(), [](uint32_t p) { return p == 0; }));
  soft::DrawTriangle(target, clip, {&texture, true}, soft::Blend::Alpha, v(-5e5f, -5e5f, nan, nan),
                     v(5e5f, -5e5f, nan, 0), v(0, 5e5f, 0, nan));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool in = x >= 4 && x < 20 && y >= 4 && y < 20;
      EXPECT_EQ(target.Row(y)[x], in ? 0xFFFF0000u : 0u) << x << "," << y;
    }
}

// A fan drawn at once against its triangles drawn one by one: the same pixels, each filled
// once, for convex fans (filled as one polygon) and for every fan that is not (drawn as its
// triangles). Textured, a polygon's one plane may shift a filter weight by a rounding step;
// a fan drawn as its triangles gives the same bytes.
TEST(SoftRasterFan, FillsThePixelsItsTrianglesFill) {
  constexpr int kSize = 64;
  struct Fan {
    const char* name;
    std::vector<soft::Vertex> corners;
    bool asTriangles;  // not one convex polygon of one colour and mapping: the same bytes
    int least;         // pixels it must at least fill
    soft::Clip clip{0, 0, kSize, kSize};
  };
  // Corners from places in a parallelogram (o + s * a + t * b), textured by s and t.
  auto mapped = [](float ox, float oy, float ax, float ay, float bx, float by,
                   std::initializer_list<std::pair<float, float>> st, uint8_t alpha = 255) {
    std::vector<soft::Vertex> out;
    for (auto [s, t] : st) out.push_back({ox + s * ax + t * bx, oy + s * ay + t * by, s, t, 255, 255, 255, alpha});
    return out;
  };
  const std::initializer_list<std::pair<float, float>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::initializer_list<std::pair<float, float>> octagon = {{0.2f, 0}, {0.8f, 0}, {1, 0.3f}, {1, 0.7f},
                                                                  {0.8f, 1}, {0.2f, 1}, {0, 0.7f}, {0, 0.3f}};
  std::vector<Fan> fans = {
      {"octagon in a turned quad", mapped(30.3f, 2.7f, 25.1f, 14.2f, -16.6f, 29.4f, octagon), false, 600},
      {"square, edges and diagonal through pixel centres", mapped(4.5f, 4.5f, 40, 0, 0, 40, square), false, 1500},
      {"the other way round", mapped(50.2f, 10.1f, -41.3f, -3.2f, -5.7f, 44.9f, octagon), false, 900},
      {"thin sliver", mapped(2.1f, 3.3f, 58.7f, 55.2f, -0.35f, 0.3f, square), false, 15},
      {"flat sliver along a row", mapped(1.3f, 20.4f, 61.2f, 0.7f, 0.2f, 0.45f, square), false, 10},
      {"level top and bottom edges on pixel centres", mapped(10.5f, 9.5f, 30, 0, 12, 40, square), false, 1000},
      {"past every edge of the frame, clipped",
       mapped(-20.6f, -15.2f, 110.3f, 8.1f, -9.4f, 95.7f, octagon),
       false,
       1000,
       {3, 5, 61, 57}},
      {"huge", mapped(-9.1e4f, -7.3e4f, 1.9e5f, 2.1e4f, -1.7e4f, 1.8e5f, square), false, 1000},
      {"a corner too far to draw", mapped(-3e6f, 10.3f, 3e6f, 0, 10.2f, 40.3f, square), true, 0},
      {"corners repeated and in line", {}, false, 400},
      {"all in a line", mapped(3.3f, 4.1f, 20, 10, 40, 20, {{0, 0}, {0.5f, 0}, {1, 0}, {0.25f, 0}}), true, 0},
      {"not convex: a dart", mapped(32.1f, 4.3f, 1, 0, 0, 1, {{0, 0}, {25, 50}, {0, 30}, {-25, 50}}), true, 300},
      {"not convex: notched on one side",
       mapped(6.2f, 7.1f, 1, 0, 0, 1, {{0, 0}, {40, 0}, {30, 20}, {40, 40}, {0, 40}}), true, 1000},
      {"not once round: a star", {}, true, 300},
      {"texture not affine", mapped(8.3f, 6.2f, 40, 0, 0, 40, square), true, 1000},
      {"colours not one", mapped(8.3f, 6.2f, 40, 3, -2, 40, square), true, 1000},
      {"more corners than one polygon takes", {}, true, 1500},
  };
  for (Fan& f : fans) {
    const std::string name = f.name;
    if (name == "corners repeated and in line") {
      f.corners = mapped(12.2f, 8.7f, 35.4f, 4.1f, -3.3f, 38.8f,
                         {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0.5f}, {0, 0}});
    } else if (name == "not once round: a star") {
      for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(2 * k % 5) * 6.2831853f / 5;
        f.corners.push_back({32.2f + 28 * std::sin(a), 33.1f - 28 * std::cos(a), 0, 0, 255, 255, 255, 255});
      }
    } else if (name == "texture not affine") {
      f.corners[2].u = 0.6f;  // a trapezoid of the texture on a square
    } else if (name == "colours not one") {
      f.corners[1].g = 40;
    } else if (name == "more corners than one polygon takes") {
      for (int k = 0; k < soft::kFanCorners + 4; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / static_cast<float>(soft::kFanCorners + 4);
        f.corners.push_back({32.3f + 27 * std::cos(a), 31.8f + 27 * std::sin(a), 0.5f + 0.4f * std::cos(a),
                             0.5f + 0.4f * std::sin(a), 255, 255, 255, 255});
      }
    }
  }
  soft::Image texture;
  texture.Resize(16, 16);
  const std::vector<uint32_t> pattern = Pattern(false);
  std::copy(pattern.begin(), pattern.end(), texture.data());
  auto channels = [](uint32_t a, uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8)
      m = std::max(m, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
    return m;
  };
  for (const Fan& f : fans) {
    SCOPED_TRACE(f.name);
    const int n = static_cast<int>(f.corners.size());
    // Plain half see-through white over black (a pixel filled twice shows), then the texture.
    for (bool textured : {false, true}) {
      SCOPED_TRACE(textured ? "textured" : "plain");
      std::vector<soft::Vertex> corners = f.corners;
      if (!textured)
        for (soft::Vertex& v : corners) v.a = 128;
      const soft::Sampler sampler{textured ? &texture : nullptr, true};
      soft::Image fan, one;
      fan.Resize(kSize, kSize);
      one.Resize(kSize, kSize);
      soft::DrawFan(fan, f.clip, sampler, soft::Blend::Alpha, corners.data(), n);
      for (int k = 1; k + 1 < n; ++k)
        soft::DrawTriangle(one, f.clip, sampler, soft::Blend::Alpha, corners[0], corners[k], corners[k + 1]);
      int filled = 0, differing = 0, worst = 0;
      for (size_t i = 0; i < fan.size(); ++i) {
        filled += fan.data()[i] != 0;
        const int d = channels(fan.data()[i], one.data()[i]);
        differing += d != 0;
        worst = std::max(worst, d);
        if (!textured && !f.asTriangles) {
          EXPECT_TRUE(fan.data()[i] == 0 || fan.data()[i] == 0x80808080u) << "pixel " << i;
        } else if (textured) {
          // Texels clear on both sides leave a pixel untouched either way.
          EXPECT_EQ(fan.data()[i] == 0, one.data()[i] == 0) << "pixel " << i;
        }
      }
      if (!textured) {
        EXPECT_GE(filled, f.least);
      }
      if (!textured || f.asTriangles) {
        EXPECT_EQ(differing, 0) << "worst " << worst;
      } else {
        EXPECT_LE(worst, 2);
        EXPECT_LE(differing, filled / 20 + 1);
      }
    }
  }
}

// Many convex fans, some a few pixels across, some with corners on pixel centres or half
// way between, clipped or not: each fills exactly its triangles' pixels, each once.
TEST(SoftRasterFan, ConvexFansOfEverySizeFillTheirTrianglesPixels) {
  constexpr int kSize = 48;
  uint32_t seed = 2024;
  auto unit = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.f;
  };
  int checked = 0;
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    // A polygon round a centre, its corners at rising angles, on a grid of halves now and then.
    const int n = 3 + static_cast<int>(unit() * 8);
    const float cx = unit() * kSize, cy = unit() * kSize, rx = 0.3f + unit() * kSize / 2,
                ry = 0.3f + unit() * kSize / 2;
    const bool onHalves = k % 3 == 0, clockwise = k % 2 == 1;
    std::vector<soft::Vertex> corners;
    for (int i = 0; i < n; ++i) {
      const float a = (static_cast<float>(i) + 0.8f * unit()) * 6.2831853f / static_cast<float>(n);
      float x = cx + rx * std::cos(clockwise ? -a : a), y = cy + ry * std::sin(clockwise ? -a : a);
      if (onHalves) x = std::round(x * 2) / 2, y = std::round(y * 2) / 2;
      corners.push_back({x, y, 0, 0, 255, 255, 255, 128});
    }
    const soft::Clip clip = k % 4 == 0 ? soft::Clip{5, 7, 40, 33} : soft::Clip{0, 0, kSize, kSize};
    soft::Image fan, one;
    fan.Resize(kSize, kSize);
    one.Resize(kSize, kSize);
    soft::DrawFan(fan, clip, {}, soft::Blend::Alpha, corners.data(), n);
    for (int i = 1; i + 1 < n; ++i)
      soft::DrawTriangle(one, clip, {}, soft::Blend::Alpha, corners[0], corners[i], corners[i + 1]);
    // Corners on halves may fall in line or twice on one place: those fans must not be wrong
    // either, but need not be convex; the rest are.
    int differing = 0, twice = 0;
    for (size_t i = 0; i < fan.size(); ++i) {
      differing += fan.data()[i] != one.data()[i];
      twice += fan.data()[i] != 0 && fan.data()[i] != 0x80808080u;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(twice, 0);
    checked += std::any_of(fan.data(), fan.data() + fan.size(), [](uint32_t p) { return p != 0; });
  }
  EXPECT_GT(checked, 200);
}

// Triangles handed as copies of their corners (no indices) make the same fans as indexed
// ones; a triangle that does not go on round the first corner starts a fan of its own.
TEST(SoftRasterFan, CopiedCornersMakeTheSameFans) {
  std::vector<Corner> octagon;
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / 8 + 0.3f;
    octagon.push_back({47.3f + 30 * std::cos(a),
                       31.9f + 22 * std::sin(a),
                       0.5f + 0.45f * std::cos(a),
                       0.5f + 0.45f * std::sin(a),
                       {255, 255, 255, 255}});
  }
  struct Mesh {
    const char* name;
    std::vector<int> idx;
    std::vector<std::vector<int>> fans;  // the same drawn a fan a call
  };
  const std::vector<Mesh> meshes = {
      {"one fan", {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7}, {}},
      {"two fans",
       {0, 1, 2, 0, 2, 3, 3, 4, 5, 3, 5, 6, 3, 6, 7, 3, 7, 0},
       {{0, 1, 2, 0, 2, 3}, {3, 4, 5, 3, 5, 6, 3, 6, 7, 3, 7, 0}}},
      {"not round the first corner", {0, 1, 2, 0, 2, 3, 1, 3, 4, 1, 4, 5}, {{0, 1, 2, 0, 2, 3}, {1, 3, 4, 1, 4, 5}}},
  };
  for (const Mesh& m : meshes) {
    SCOPED_TRACE(m.name);
    CpuRenderDevice indexed(kW, kH, 1), copied(kW, kH, 1), apart(kW, kH, 1);
    for (CpuRenderDevice* d : {&indexed, &copied, &apart}) {
      Backdrop(*d);
      DeviceTexture* texture = Upload(*d, Pattern(true), 16, 16, PremultipliedOver());
      if (d == &indexed) Triangles(*d, texture, octagon, m.idx);
      if (d == &copied) {
        std::vector<Corner> copies;
        std::vector<int> each;
        for (int i : m.idx)
          copies.push_back(octagon[static_cast<size_t>(i)]), each.push_back(static_cast<int>(each.size()));
        Triangles(*d, texture, copies, each);
      }
      if (d == &apart)
        for (const std::vector<int>& f : m.fans.empty() ? std::vector<std::vector<int>>{m.idx} : m.fans)
          Triangles(*d, texture, octagon, f);
      d->DestroyTexture(texture);
    }
    const soft::Image& a = indexed.frame();
    const soft::Image& b = copied.frame();
    const soft::Image& c = apart.frame();
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.size(), b.data()));
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.size(), c.data()));
  }
}

// A call whose fan reaches a corner past the vertices draws none of its triangles and says
// so; the draws kept before it are drawn as they would have been.
TEST(SoftRasterFan, AnIndexOutOfRangeDropsTheWholeCall) {
  for (int threads : {1, 2}) {
    SCOPED_TRACE(threads);
    CpuRenderDevice want(kW, kH, 1), got(kW, kH, threads);
    for (CpuRenderDevice* d : {&want, &got}) {
      Backdrop(*d);
      Triangles(*d, nullptr, Turned(30.3f, 30.6f, 20, 15, 0.3f, {255, 0, 0, 200}), kQuad);
    }
    std::vector<Corner> fan = Turned(60.2f, 30.7f, 25, 20, -0.4f, {0, 255, 0, 255});
    SDL_ClearError();
    Triangles(got, nullptr, fan, {0, 1, 2, 0, 2, 3, 0, 3, 4});
    EXPECT_NE(std::string(SDL_GetError()).find("out of range"), std::string::npos);
    const soft::Image& a = want.frame();
    const soft::Image& b = got.frame();
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.size(), b.data()));
  }
}

// A busier frame for the bands: a few hundred triangles of every kind (textured or not,
// each blending, nearest or filtered, one colour or blended colours) crossing the bands'
// edges, clip rectangles, fills and copies, a texture changed between draws that sample it,
// and a layer drawn into, copied out, drawn into again and sampled again.
void Busy(RenderDevice& d, int w, int h) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  auto unit = [&] { return static_cast<float>(next() >> 8) / 16777216.f; };
  auto byte = [&] { return static_cast<Uint8>(next() >> 24); };
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  d.SetClipRect(nullptr);
  d.SetDrawBlendMode(SDL_BLENDMODE_NONE);
  d.SetDrawColor(30, 60, 90, 255);
  d.Clear();
  DeviceTexture* plain = Upload(d, Pattern(false), 16, 16, SDL_BLENDMODE_BLEND);
  DeviceTexture* pre = Upload(d, Pattern(true), 16, 16, PremultipliedOver());
  DeviceTexture* near = Upload(d, Pattern(false), 16, 16, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
  DeviceTexture* layer = d.CreateTexture(w, h, true);
  DeviceTexture* textures[] = {nullptr, plain, pre, near, layer};
  d.SetRenderTarget(layer);
  d.SetDrawColor(90, 20, 40, 200);
  d.Clear();
  d.SetRenderTarget(nullptr);
  d.SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
  for (int i = 0; i < 400; ++i) {
    const uint32_t pick = next() >> 16;
    if (i % 50 == 25) {
      // Each clip rectangle is kept for a while, now and then none.
      const SDL_Rect clip{static_cast<int>(unit() * fw / 2), static_cast<int>(unit() * fh / 2),
                          static_cast<int>(unit() * fw), static_cast<int>(unit() * fh)};
      d.SetClipRect(pick % 3 ? &clip : nullptr);
    }
    if (i == 120 || i == 260) {
      // The pattern changes after draws that sampled it.
      std::vector<uint32_t> p = Pattern(i == 260);
      for (uint32_t& v : p) v ^= 0x00FF8000u;
      const SDL_Rect part{3, 2, 9, 11};
      d.UpdateTexture(plain, &part, p.data(), 16 * 4);
    }
    if (i == 200) {
      // Into the layer, which earlier draws sampled and later ones sample again.
      d.SetRenderTarget(layer);
      d.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
      Triangles(d, pre, Turned(fw / 2, fh / 2, fw / 2, fh / 2, 0, {255, 255, 255, 255}), kQuad);
      d.SetRenderTarget(nullptr);
    }
    switch (pick % 8) {
      case 0: {
        d.SetDrawBlendMode(pick & 8 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        d.SetDrawColor(byte(), byte(), byte(), byte());
        const SDL_FRect r{unit() * fw - 10, unit() * fh - 10, unit() * fw / 3, unit() * fh / 3};
        d.FillRectF(&r);
        break;
      }
      case 1: {
        DeviceTexture* t = textures[1 + pick / 8 % 4];
        d.SetTextureColorMod(t, byte(), byte(), byte());
        d.SetTextureAlphaMod(t, byte());
        const SDL_Rect part{static_cast<int>(unit() * 8), static_cast<int>(unit() * 8), 8, 8};
        const SDL_FRect at{std::floor(unit() * fw), std::floor(unit() * fh), pick & 8 ? 8.f : 13.5f, 8};
        d.CopyF(t, &part, &at);
        d.SetTextureColorMod(t, 255, 255, 255);
        d.SetTextureAlphaMod(t, 255);
        break;
      }
      default: {
        DeviceTexture* t = textures[pick / 8 % 5];
        d.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
        std::vector<Corner> q = Turned(unit() * fw, unit() * fh, 2 + unit() * fw / 4, 2 + unit() * fh / 4,
                                       unit() * 6.3f, {byte(), byte(), byte(), byte()});
        if (pick & 64) q[2].c = {byte(), byte(), byte(), byte()};
        if (t == layer) {
          // Sampled from the layer's texels in a small block, so that its edges show.
          for (Corner& c : q) c.u *= 0.2f, c.v *= 0.2f;
        }
        Triangles(d, t, q, kQuad);
      }
    }
  }
  d.SetClipRect(nullptr);
  d.SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
  const SDL_Rect corner{0, 0, w / 3, h / 3};
  d.Copy(layer, &corner, &corner);
  for (DeviceTexture* t : textures)
    if (t) d.DestroyTexture(t);
}

// Split into bands across threads, every draw gives each pixel the value one thread gives it.
TEST(CpuRenderDeviceBands, DrawTheSamePictureAsOneThreadByteForByte) {
  struct Canvas {
    int w, h;
  };
  for (const Canvas size : {Canvas{kW, kH}, Canvas{257, 191}}) {
    for (size_t c = 0; c <= Cases().size(); ++c) {
      const bool busy = c == Cases().size();
      if (busy != (size.w != kW)) continue;
      SCOPED_TRACE(busy ? "busy frame" : Cases()[c].name);
      auto draw = [&](RenderDevice& d) {
        if (busy) return Busy(d, size.w, size.h);
        Backdrop(d);
        Cases()[c].draw(d);
      };
      CpuRenderDevice one(size.w, size.h, 1);
      ASSERT_EQ(one.threads(), 1);
      draw(one);
      const soft::Image& want = one.frame();
      for (int threads : {2, 3, 4}) {
        SCOPED_TRACE(threads);
        CpuRenderDevice many(size.w, size.h, threads);
        EXPECT_EQ(many.threads(), threads);
        draw(many);
        const soft::Image& got = many.frame();
        ASSERT_EQ(got.size(), want.size());
        size_t differing = 0;
        for (size_t i = 0; i < want.size(); ++i) differing += got.data()[i] != want.data()[i];
        EXPECT_EQ(differing, 0u);
      }
    }
  }
}

TEST(CpuRenderDeviceBands, NoMoreThanFourThreadsAndAtLeastOne) {
  const int threads = CpuRenderDevice::DefaultThreads();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, 4);
}

}  // namespace
}  // namespace eng
