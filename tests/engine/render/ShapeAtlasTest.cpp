// Skeleton shapes drawn from their rasterised images: the coverage, the outlines drawn instead
// of whole quads, the atlas entries (one shape, an attachment's shapes composited, a small
// sprite's copy), and skeletons in screenshots covering what their triangles cover.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Presentation.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "support/EngineFixture.h"
#include "support/PngFile.h"

namespace {

using eng::Vector2;

// Checks how shapes and small sprites become images on shared atlas pages and how they are drawn
// from there. The plain tests feed Rasterise and Outline small hand-made grids; the fixture's
// tests look up entries, then draw them through FrameBuilder or a software SDL renderer and
// compare pixels. Bilinear, Inside and PolygonArea recompute in the test what filtering and the
// outlines should give, so that the results are not judged by the atlas's own code. The atlas is
// static state, so the fixture clears it around each of its tests.
TEST(ShapeAtlasRasterise, CoverageCountsEachSampleOnceWhereverTrianglesMeet) {
  // Two triangles making the square [1, 3] x [1, 3] of a 4 x 4 grid.
  const std::vector<Vector2> square{{1, 1}, {3, 1}, {3, 3}, {1, 1}, {3, 3}, {1, 3}};
  struct Case {
    const char* label;
    std::vector<Vector2> triangles;
    int x, y;
    int expect;  // 0..255
  };
  std::vector<Vector2> twice = square;
  twice.insert(twice.end(), square.begin(), square.end());
  // In the half pixel case the triangles fill x from 0 to 0.5, so pixel (0, 2) is half covered:
  // 127.5 of 255, expected as 128. The flat triangle's three points lie on one line and enclose no
  // area.
  const Case cases[] = {
      {"inside, on the diagonal the two share", square, 1, 1, 255},
      {"inside", square, 2, 2, 255},
      {"outside", square, 0, 0, 0},
      {"outside, right", square, 3, 2, 0},
      {"the same square twice covers no more", twice, 2, 1, 255},
      {"half a pixel", {{0, 0}, {0.5f, 0}, {0.5f, 4}, {0, 0}, {0.5f, 4}, {0, 4}}, 0, 2, 128},
      {"either winding", {{1, 1}, {1, 3}, {3, 3}, {1, 1}, {3, 3}, {3, 1}}, 2, 2, 255},
      {"a flat triangle covers nothing", {{0, 0}, {4, 4}, {2, 2}}, 2, 2, 0},
      {"a triangle with a NaN is left out", {{0, 0}, {4, 0}, {NAN, 4}}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<uint8_t> cov = eng::ShapeAtlas::Rasterise(c.triangles, 4, 4);
    ASSERT_EQ(cov.size(), 16u);
    // The coverage is stored row by row, so pixel (x, y) is at y * 4 + x.
    EXPECT_EQ(cov[static_cast<size_t>(c.y * 4 + c.x)], c.expect);
  }
  // Points outside the grid only clip.
  EXPECT_EQ(eng::ShapeAtlas::Rasterise({{-10, -10}, {10, -10}, {10, 10}}, 2, 2)[1], 255);
}

// The alpha a bilinear sample (clamped at the edge) of a w x h grid gives at p (pixel units).
float Bilinear(const std::vector<uint8_t>& a, int w, int h, Vector2 p) {
  // Pixel centres lie at half units, hence the shift. At p.x = 2.5, fx is 2 and pixel 2 counts
  // alone; at p.x = 3, fx is 2.5 and pixels 2 and 3 count half each.
  const float fx = p.x - 0.5f, fy = p.y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  // Clamping repeats the edge pixels: at p.x = 0 the two columns are -1 and 0, and both read
  // column 0.
  auto at = [&](int x, int y) {
    return static_cast<float>(a[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)]);
  };
  return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
         (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
}

// Whether p lies in the convex polygon (either winding), its edge included.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
  // The cross product's sign tells on which side of an edge p lies. Inside a convex polygon the
  // signs agree for all edges, whichever way it winds, so only a mix of both means outside. Values
  // within 1e-4 of zero count as on the edge.
  bool pos = false, neg = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    pos |= c > 1e-4f, neg |= c < -1e-4f;
  }
  return !(pos && neg);
}

// Sums the cross products of neighbouring corners and halves the result; the absolute value makes
// the winding irrelevant. The corners (0,0), (2,0), (2,1), (0,1) sum to 4, so the area is 2.
float PolygonArea(const std::vector<Vector2>& poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - p.y * q.x;
  }
  return std::fabs(a) / 2;
}

TEST(ShapeAtlasOutline, HoldsEveryPointWhereAFilteredSampleIsNotClear) {
  // These are compile-time constants so that the lambdas without captures below can read h.
  constexpr int w = 24, h = 20;
  auto grid = [&](auto covered) {
    std::vector<uint8_t> g(w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) g[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(covered(x, y));
    return g;
  };
  struct Case {
    const char* label;
    std::vector<uint8_t> coverage;
    float boxShare;  // the outline's area at most this share of the box's (cost 0)
  };
  // The disc has radius 8, and the stroke has a solid core with a rim of alpha 60 on both sides.
  // The faint pixel has alpha 1 of 255 and must be kept all the same, since a sample near it is
  // above zero.
  const Case cases[] = {
      {"a disc", grid([](int x, int y) { return (x - 12) * (x - 12) + (y - 10) * (y - 10) < 64 ? 255 : 0; }), 0.95f},
      {"a diagonal stroke with a soft edge",
       grid([](int x, int y) { return std::abs(x - y - 2) < 2    ? 255
                                      : std::abs(x - y - 2) == 2 ? 60
                                                                 : 0; }), 0.6f},
      {"one faint pixel", grid([](int x, int y) { return x == 5 && y == 7 ? 1 : 0; }), 1.f},
      {"an L", grid([](int x, int y) {
         return (x >= 2 && x < 6 && y >= 2 && y < 18) || (y >= 14 && y < 18 && x >= 2 && x < 22) ? 255 : 0;
       }),
       0.95f},
      {"pixels touching the grid's edge", grid([](int x, int y) { return x == 0 || y == h - 1 ? 200 : 0; }), 1.f},
  };
  for (const Case& c : cases)
    for (float cost : {0.f, 256.f}) {
      SCOPED_TRACE(std::string(c.label) + ", cost " + std::to_string(cost));
      const std::vector<Vector2> outline = eng::ShapeAtlas::Outline(c.coverage, w, h, cost);
      ASSERT_GE(outline.size(), 3u);
      EXPECT_LE(outline.size(), 8u);
      for (Vector2 p : outline) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, w);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, h);
      }
      // Steps of an eighth are exact in a float, so the loops land on h and w themselves and test
      // the far edges too. That makes 193 x 161 points for each grid and cost.
      for (float y = 0; y <= h; y += 0.125f)
        for (float x = 0; x <= w; x += 0.125f)
          if (Bilinear(c.coverage, w, h, {x, y}) > 0) {
            ASSERT_TRUE(Inside(outline, {x, y})) << "at " << x << "," << y;
          }
      // The area is bounded only at cost 0, where any cut that spares something is worth making.
      // At 256 the outline may rightly stay larger.
      if (cost == 0) {
        float box = 0;
        {
          // This is the box around the outline's own points, so the share measures how much its
          // slanted cuts take off.
          float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
          for (Vector2 p : outline)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
          box = (x1 - x0) * (y1 - y0);
        }
        EXPECT_LE(PolygonArea(outline), c.boxShare * box + 1e-3f);
      }
    }
  EXPECT_TRUE(eng::ShapeAtlas::Outline(std::vector<uint8_t>(w * h, 0), w, h, 0).empty());
  // A cut that spares less than it costs is not made: the disc stays a box at a high cost.
  const std::vector<Vector2> box = eng::ShapeAtlas::Outline(cases[0].coverage, w, h, 1e6f);
  // The whole grid is only 24 x 20 = 480 pixels, so no cut can spare a million and the four
  // corners of the box remain.
  EXPECT_EQ(box.size(), 4u);
}

// Starts each test with an empty atlas, which the page counts and the first lookups rely on.
// TearDown empties it again before the engine's own teardown, so later tests do not find these
// entries.
class ShapeAtlasTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ShapeAtlas::Clear();
  }
  void TearDown() override {
    eng::ShapeAtlas::Clear();
    EngineFixture::TearDown();
  }
};

TEST_F(ShapeAtlasTest, AnEntryHoldsItsShapeAtTheDensityItIsDrawnAt) {
  eng::Attachment a;
  a.AddPolygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, eng::Color::White());
  const eng::ShapePart& part = a.parts[0];
  const eng::ShapeAtlas::Entry* e = eng::ShapeAtlas::For(part, 10);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->page, nullptr);
  // The box holds the shape with a clear border; at 16 pixels a unit (the power of two at or
  // above 10) the 2 x 1 shape is 32 x 16 pixels and two more each way.
  EXPECT_LT(e->boxMin.x, 0);
  EXPECT_LT(e->boxMin.y, 0);
  EXPECT_GT(e->boxMax.x, 2);
  EXPECT_GT(e->boxMax.y, 1);
  // The uv range is a fraction of the page, so multiplying by the page's size gives pixels: 2 x 16
  // + 2 = 34 wide and 1 x 16 + 2 = 18 high.
  const float w = (e->uvMax.x - e->uvMin.x) * e->page->width, h = (e->uvMax.y - e->uvMin.y) * e->page->height;
  EXPECT_FLOAT_EQ(w, 34);
  EXPECT_FLOAT_EQ(h, 18);
  // A point of the shape is opaque on the page, the border clear, and all of it white.
  auto at = [&](Vector2 p) {
    // Maps a point of the shape linearly from the box to the uv range. Page rows run downward
    // while the shape's y runs up, so v is measured from boxMax.y.
    const float u = e->uvMin.x + (p.x - e->boxMin.x) / (e->boxMax.x - e->boxMin.x) * (e->uvMax.x - e->uvMin.x);
    const float v = e->uvMin.y + (e->boxMax.y - p.y) / (e->boxMax.y - e->boxMin.y) * (e->uvMax.y - e->uvMin.y);
    return e->page->pixels[static_cast<size_t>(std::floor(v * e->page->height)) * e->page->width +
                           static_cast<size_t>(std::floor(u * e->page->width))];
  };
  EXPECT_EQ(at({1, 0.5f}), 0xFFFFFFFFu);
  // This point is 0.1 units from both edges, 1.6 pixels at density 16, so its pixel is still
  // wholly covered.
  EXPECT_EQ(at({1.9f, 0.9f}), 0xFFFFFFFFu);
  // 0.01 units is 0.16 of a pixel, which stays in the border column. The border is clear but
  // white, so filtering across the edge blends towards white and not towards black.
  EXPECT_EQ(at({e->boxMin.x + 0.01f, 0.5f}), 0x00FFFFFFu);

  // Densities of the same power of two share the entry; twice the density makes another.
  EXPECT_EQ(eng::ShapeAtlas::For(part, 15), e);
  const eng::ShapeAtlas::Entry* finer = eng::ShapeAtlas::For(part, 20);
  ASSERT_NE(finer, nullptr);
  EXPECT_NE(finer, e);
  // Density 20 goes up to 32, so the width is 2 x 32 + 2 = 66 pixels.
  EXPECT_FLOAT_EQ((finer->uvMax.x - finer->uvMin.x) * finer->page->width, 66);
  EXPECT_EQ(eng::ShapeAtlas::pageCount(), 1u);
}

TEST_F(ShapeAtlasTest, NothingToDrawGivesNoEntry) {
  eng::Attachment a;
  a.AddPolygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, eng::Color::White());
  // None of these has a power of two at or above it to draw at, so the lookup must answer null.
  for (float density : {0.f, -3.f, NAN, INFINITY}) {
    SCOPED_TRACE(density);
    EXPECT_EQ(eng::ShapeAtlas::For(a.parts[0], density), nullptr);
  }
  // Three points on one line make a triangle that covers no sample, so there is no image to keep.
  eng::ShapePart flat{{{0, 0}, {1, 0}, {2, 0}}, eng::Color::White()};
  EXPECT_EQ(eng::ShapeAtlas::For(flat, 10), nullptr);
  eng::ShapePart empty{{}, eng::Color::White()};
  EXPECT_EQ(eng::ShapeAtlas::For(empty, 10), nullptr);
}

TEST_F(ShapeAtlasTest, WhatAPartKeepsOfItsLookupsGivesWhatLookingUpAfreshGives) {
  // Parts remember their last entry, alone and as the first of a group; a copy of a part that
  // remembers nothing looks it up afresh, and must get the same entry at every step.
  eng::Attachment a, b;
  a.AddEllipse({0, 0}, 1.5f, 0.8f, 0.3f, {0.9f, 0.5f, 0.2f, 1});
  a.AddRect({0.6f, 0.2f}, 1.2f, 0.6f, 0.2f, 0.4f, {0.2f, 0.7f, 0.3f, 1});
  a.AddEllipse({-0.5f, -0.3f}, 0.5f, 0.4f, 0, {1, 1, 1, 0.5f});
  b.AddRect({0, 0}, 2.0f, 1.2f, 0.3f, -0.4f, eng::Color::White());
  // A part copied from a into another attachment, followed there by another part: it
  // carries what a's first part kept, which names other parts.
  eng::Attachment c;
  // Looks the same parts up through copies whose remembered entries are wiped, so the answer can
  // only come from the atlas itself.
  auto fresh = [](const eng::ShapePart* const* parts, size_t n, float density) {
    std::vector<eng::ShapePart> copies;
    for (size_t k = 0; k < n; ++k) {
      copies.push_back(*parts[k]);
      copies.back().alone = copies.back().first = {};
    }
    // The pointers are taken once all copies are in, because a growing vector moves its elements
    // and would leave earlier pointers dangling.
    std::vector<const eng::ShapePart*> ptrs;
    for (const eng::ShapePart& p : copies) ptrs.push_back(&p);
    // The copies sit at other addresses than the originals. Getting the same entry therefore means
    // that parts are matched by what they hold.
    return eng::ShapeAtlas::ForGroup(ptrs.data(), n, density);
  };
  struct Step {
    const char* what;
    const eng::Attachment* attachment;
    size_t first, count;
    float density;
    bool clear = false;  // the atlas is cleared first
    bool copy = false;   // c is made first
  };
  // The order matters, since each step starts from what the earlier ones left in the parts.
  // Densities go up to a power of two: 24 and 30 share 32, 70 goes to 128 and 9 to 16. The steps
  // thus change the level, the number of parts and the first part in turn.
  const Step steps[] = {
      {"a's first part alone", &a, 0, 1, 24},
      {"again", &a, 0, 1, 24},
      {"the same level at another density", &a, 0, 1, 30},
      {"a finer level", &a, 0, 1, 70},
      {"the whole of a", &a, 0, 3, 24},
      {"again", &a, 0, 3, 24},
      {"two of a's parts from the same first", &a, 0, 2, 24},
      {"the whole of a at another level", &a, 0, 3, 9},
      {"two of a's parts at that level", &a, 0, 2, 9},
      {"the copy followed by another part", &c, 0, 2, 9, false, true},
      {"a again", &a, 0, 3, 9},
      {"a's last two", &a, 1, 2, 9},
      {"the copy alone", &c, 0, 1, 9},
      {"after the atlas was cleared", &a, 0, 3, 9, true},
      {"its first part alone after that", &a, 0, 1, 24},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Clearing drops the entries but does not touch the parts, which still remember theirs. The
    // next lookup has to notice that and not hand back an old entry.
    if (s.clear) eng::ShapeAtlas::Clear();
    // The copy is made here and not at the start, because only now has a's first part something
    // remembered to carry along.
    if (s.copy) c.parts = {a.parts[0], b.parts[0]};
    std::vector<const eng::ShapePart*> parts;
    for (size_t k = 0; k < s.count; ++k) parts.push_back(&s.attachment->parts[s.first + k]);
    // A single part goes through ForGroup as well, so the steps with a count of one test what it
    // remembers for itself.
    const eng::ShapeAtlas::Entry* kept = eng::ShapeAtlas::ForGroup(parts.data(), parts.size(), s.density);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept, fresh(parts.data(), parts.size(), s.density));
    // And the kept lookup itself gives it again.
    EXPECT_EQ(eng::ShapeAtlas::ForGroup(parts.data(), parts.size(), s.density), kept);
  }
}

TEST_F(ShapeAtlasTest, ASkeletonIsOneQuadAShapeAndCoversWhatItsTrianglesCover) {
  // A red triangle and a rotated green box over it, drawn large in the middle of the screen.
  constexpr const char* kData = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 30}],
    "slots": [{"name": "body", "bone": "root", "attachment": "tri"},
              {"name": "hand", "bone": "arm", "attachment": "box"}],
    "skins": {"default": {
      "body": {"tri": {"type": "polygon", "points": [[-2, -1], [2, -1], [0, 2]], "color": "#ff0000"}},
      "hand": {"box": {"type": "rect", "x": 0, "y": 0, "width": 1, "height": 1, "color": "#00ff00"}}}}
  })";
  eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(kData, "atlas.json");
  ASSERT_TRUE(r) << r.error;
  // The data must be in the library under this name before Initialize asks for it below.
  eng::SkeletonLibrary::Add("test/atlas", r.data);
  eng::GameObject* cam = eng::GameObject::Create("Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 1, 1};
  eng::GameObject* g = eng::GameObject::Create("Skeleton");
  g->AddComponent<eng::SkeletonAnimation>()->Initialize("test/atlas");

  eng::DrawList list;
  eng::FrameBuilder::Build(list);
  std::vector<eng::SkeletonShape> shapes;
  g->GetComponent<eng::SkeletonAnimation>()->CollectShapes(shapes);
  ASSERT_EQ(shapes.size(), 2u);
  ASSERT_EQ(list.commands.size(), 1u);  // both shapes on one page
  // Two quads make four triangles. The shapes' own triangles would be three, one for the polygon
  // and two for the box, so the count shows that images are drawn.
  EXPECT_EQ(list.triangleCount(), 4u);
  EXPECT_NE(list.commands[0].texture, nullptr);

  const std::string path = testing::TempDir() + "embervale_shape_atlas_test.png";
  std::string error;
  ASSERT_TRUE(eng::Presentation::SaveScenePng(path, error)) << error;
  SDL_Surface* img = testsupport::LoadArgbPng(path);
  ASSERT_NE(img, nullptr) << IMG_GetError() << SDL_GetError();
  // The screen point serves directly as column and row, as the picture has the logical screen's
  // size. The fraction is cut off.
  auto pixel = [&](Vector2 world) {
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return static_cast<const uint32_t*>(img->pixels)[static_cast<size_t>(y) * (img->pitch / 4) + x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel({-1.5f, -0.8f}), 0xFF0000u);  // the triangle, away from the box
  EXPECT_EQ(pixel({0, 0}), 0x00FF00u);          // the box drawn over it
  // At y = 1.5 the triangle's left side is at x = -0.33, so this point is outside the shape but
  // within its quad. The clear part of the image must leave the background alone.
  EXPECT_EQ(pixel({-1.9f, 1.5f}), 0x0000FFu);   // beside the triangle's slope
  EXPECT_EQ(pixel({3, 0}), 0x0000FFu);
  SDL_FreeSurface(img);
  std::remove(path.c_str());
}

}  // namespace

namespace {

// Parses the json, stores it under the name and starts a new object's skeleton from it. The
// failure check is an EXPECT because gtest's ASSERT macros return without a value, which a
// function returning a pointer cannot do. The component belongs to its game object, so callers do
// not delete it.
eng::SkeletonAnimation* MakeSkeleton(const std::string& name, const std::string& json) {
  eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(json, name + ".json");
  EXPECT_TRUE(r) << r.error;
  eng::SkeletonLibrary::Add(name, r.data);
  eng::GameObject* g = eng::GameObject::Create("Skeleton");
  auto* sk = g->AddComponent<eng::SkeletonAnimation>();
  sk->Initialize(name);
  return sk;
}

// Owns the loaded surface and frees it at the end of its scope. The image is null when loading
// failed, which a test must check before calling At, and At also needs the scene's main camera to
// be there still.
struct Picture {
  SDL_Surface* img = nullptr;
  explicit Picture(const std::string& path) : img(testsupport::LoadArgbPng(path)) {}
  ~Picture() {
    if (img) SDL_FreeSurface(img);
  }
  uint32_t At(Vector2 world) const {
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return static_cast<const uint32_t*>(img->pixels)[static_cast<size_t>(y) * (img->pitch / 4) + x] & 0xFFFFFF;
  }
};

}  // namespace

TEST_F(ShapeAtlasTest, AnAttachmentsShapesAreOneQuadOfTheirImageWhenTheirTintIsOpaque) {
  eng::GameObject* cam = eng::GameObject::Create("Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 1, 1};
  // A red box with a green circle over its right half, in one attachment of one slot.
  auto data = [](const char* slotColor) {
    // The raw string is split in two so that the slot's colour can be put between its quotes.
    return std::string(R"({"bones": [{"name": "root", "rotation": 20}],
      "slots": [{"name": "body", "bone": "root", "attachment": "a", "color": ")") +
           slotColor + R"("}],
      "skins": {"default": {"body": {"a": {"shapes": [
        {"type": "rect", "x": 0, "y": 0, "width": 3, "height": 2, "color": "#ff0000"},
        {"type": "circle", "x": 1, "y": 0, "radius": 0.8, "color": "#00ff00"}]}}}}})";
  };
  struct Case {
    const char* label;
    const char* slotColor;
    size_t triangles;
    uint32_t box, circle;  // the colours shown there
  };
  // Half alpha is 128/255. The red box over the blue background gives about (128, 0, 127), and the
  // green circle over that gives about (64, 128, 64). The red part in the circle shows that the
  // shapes were blended one after the other; one composited image would have hidden the box there.
  const Case cases[] = {
      {"untinted: one quad", "#ffffff", 2, 0xFF0000, 0x00FF00},
      {"tinted: one quad in the tint", "#808080", 2, 0x800000, 0x008000},
      {"see-through: each shape apart", "#ffffff80", 4, 0x800080, 0x408040},
  };
  // Numbers the skeletons, so each case's data gets a library name of its own.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::SkeletonAnimation* sk = MakeSkeleton("test/group" + std::to_string(n++), data(c.slotColor));
    eng::DrawList list;
    eng::FrameBuilder::Build(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.triangleCount(), c.triangles);
    const std::string path = testing::TempDir() + "embervale_shape_group_test.png";
    std::string error;
    ASSERT_TRUE(eng::Presentation::SaveScenePng(path, error)) << error;
    Picture pic(path);
    ASSERT_NE(pic.img, nullptr);
    // Compares red, green and blue one byte at a time and allows two levels for the rounding in
    // tinting and blending.
    auto near = [](uint32_t a, uint32_t b) {
      for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > 2) return false;
      return true;
    };
    // Points of the bone's space, turned by its 20 degrees.
    auto world = [](Vector2 p) {
      const float r = 20 * 3.14159265f / 180;
      return Vector2{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
    };
    // In the bone's space the box spans 1.5 each way in x and 1 in y, so (-1.2, 0.5) is in it,
    // 2.26 from the circle's centre and clear of its 0.8 radius. The last point, at y = 1.6, is
    // above the box and must be the exact background.
    EXPECT_TRUE(near(pic.At(world({-1.2f, 0.5f})), c.box)) << std::hex << pic.At(world({-1.2f, 0.5f}));
    EXPECT_TRUE(near(pic.At(world({1, 0})), c.circle)) << std::hex << pic.At(world({1, 0}));
    EXPECT_EQ(pic.At(world({0, 1.6f})), 0x0000FFu);
    std::remove(path.c_str());
    // The next case builds its frame from the same scene, so this skeleton must be hidden or its
    // triangles would be counted again.
    sk->gameObject().SetActive(false);
  }
}

TEST_F(ShapeAtlasTest, ASmallSpriteIsCopiedOntoAPageWithItsEdgeRepeated) {
  eng::Sprite s;
  s.width = 5, s.height = 3;
  // Gives the 15 pixels 15 different opaque greys, from 000000 to EEEEEE, so a pixel copied to the
  // wrong place shows up.
  for (int i = 0; i < 15; ++i) s.pixels.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x111111));
  const eng::ShapeAtlas::Entry* e = eng::ShapeAtlas::ForSprite(s);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(eng::ShapeAtlas::IsPage(e->page));
  // The width also scales v below, which relies on pages being square.
  const int W = e->page->width;
  const int x0 = static_cast<int>(std::lround(e->uvMin.x * W)), y0 = static_cast<int>(std::lround(e->uvMin.y * W));
  EXPECT_EQ(static_cast<int>(std::lround(e->uvMax.x * W)) - x0, 5);
  EXPECT_EQ(static_cast<int>(std::lround(e->uvMax.y * W)) - y0, 3);
  auto page = [&](int x, int y) { return e->page->pixels[static_cast<size_t>(y0 + y) * W + (x0 + x)]; };
  // Goes one pixel beyond the 5 x 3 sprite on each side, 35 places in all, to take in the border.
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 5; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // The clamp picks the nearest pixel of the sprite: (-1, -1) expects pixel 0 and (5, 3)
      // expects 2 * 5 + 4 = 14. With this border, filtering at the sprite's edge reads its own
      // colours, as a clamped texture would.
      EXPECT_EQ(page(x, y), s.pixels[static_cast<size_t>(std::clamp(y, 0, 2)) * 5 + std::clamp(x, 0, 4)]);
    }
  EXPECT_EQ(eng::ShapeAtlas::ForSprite(s), e);  // the same copy while the sprite is unchanged
  // Repainted, it is copied again; repainted all the time, it keeps its own texture.
  s.pixels[0] = 0xFFFF0000u;
  // The version goes up along with the pixels; it marks the sprite as repainted.
  ++s.version;
  const eng::ShapeAtlas::Entry* again = eng::ShapeAtlas::ForSprite(s);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->page->pixels[static_cast<size_t>(std::lround(again->uvMin.y * W)) * W +
                                static_cast<size_t>(std::lround(again->uvMin.x * W))],
            0xFFFF0000u);
  // Each lookup sees a version not seen before, and so does the one after the loop, which is
  // refused. A null entry tells the caller to draw from the sprite's own texture.
  for (int i = 0; i < 10; ++i, ++s.version) eng::ShapeAtlas::ForSprite(s);
  EXPECT_EQ(eng::ShapeAtlas::ForSprite(s), nullptr);
  // Sprites made anew all the time are copied only up to a limit: pages are never freed.
  std::vector<eng::Sprite> many(5000, s);
  size_t copied = 0;
  for (eng::Sprite& m : many) {
    // A new serial makes the copy a sprite of its own. With the old one it would pass for s, which
    // is refused by now.
    m.serial = eng::Sprite::NextSerial();
    copied += eng::ShapeAtlas::ForSprite(m) != nullptr;
  }
  // The bounds are wide on purpose: some limit must take effect before 5000, but its exact value
  // is not fixed here.
  EXPECT_GT(copied, 1000u);
  EXPECT_LT(copied, 5000u);
  EXPECT_LE(eng::ShapeAtlas::pageCount(), 2u);
  eng::Sprite big;
  big.width = big.height = 64;
  big.pixels.assign(64 * 64, 0xFFFFFFFFu);
  EXPECT_EQ(eng::ShapeAtlas::ForSprite(big), nullptr);
}

TEST_F(ShapeAtlasTest, ASmallSpriteDrawnFromThePageLooksAsFromItsOwnTexture) {
  // A checker with a soft edge, drawn magnified (smooth scaling) and turned (triangles).
  auto sprite = std::make_shared<eng::Sprite>();
  // Column 0 gets white at alpha 0x40, about a quarter, for the soft edge. The other pixels
  // alternate between red and blue by the parity of row plus column.
  sprite->width = 6, sprite->height = 4;
  for (int i = 0; i < 24; ++i)
    sprite->pixels.push_back(i % 6 == 0 ? 0x40FFFFFFu : (i / 6 + i) % 2 ? 0xFFE03020u : 0xFF2040E0u);
  const eng::ShapeAtlas::Entry* e = eng::ShapeAtlas::ForSprite(*sprite);
  ASSERT_NE(e, nullptr);
  constexpr int kW = 200, kH = 120;
  // Members are initialised in the order they are declared, so the surface is there for the
  // renderer and the renderer for the backend. Keep that order.
  struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<eng::SdlRenderBackend> backend = std::make_unique<eng::SdlRenderBackend>(renderer);
    ~Target() {
      // A member is destroyed only after the destructor's body has run. The backend is therefore
      // reset by hand, while the renderer it was built on still exists.
      backend.reset();
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
  };
  struct Case {
    const char* label;
    std::array<Vector2, 4> corners;
  };
  const Case cases[] = {
      {"upright, magnified", {Vector2{20, 100}, {140, 100}, {140, 20}, {20, 20}}},
      {"mirrored", {Vector2{140, 100}, {20, 100}, {20, 20}, {140, 20}}},
      {"turned", {Vector2{30, 90}, {150, 60}, {130, 10}, {10, 40}}},
  };
  // The corners start at the bottom left and v runs downward, so the first one has v = 1.
  const std::array<Vector2, 4> uv{Vector2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::DrawList own, page;
    own.clearColor = page.clearColor = {0.2f, 0.6f, 0.2f, 1};
    own.AddQuad(c.corners, uv, eng::Color::White(), sprite.get());
    // Squeezes the 0..1 coordinates into the entry's part of the page: (0, 1) becomes (uvMin.x,
    // uvMax.y). The corners on the screen stay the same.
    std::array<Vector2, 4> remapped = uv;
    for (Vector2& p : remapped)
      p = {e->uvMin.x + p.x * (e->uvMax.x - e->uvMin.x), e->uvMin.y + p.y * (e->uvMax.y - e->uvMin.y)};
    page.AddQuad(c.corners, remapped, eng::Color::White(), e->page);
    Target a, b;
    const eng::Letterbox one{kW, kH, 1, {0, 0}};  // the lists' coordinates are the target's pixels
    a.backend->Draw(own, one);
    b.backend->Draw(page, one);
    // SDL queues draw commands, so they are flushed before the surface's pixels are read directly.
    SDL_RenderFlush(a.renderer);
    SDL_RenderFlush(b.renderer);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        differ += static_cast<const uint32_t*>(a.surface->pixels)[y * a.surface->pitch / 4 + x] !=
                  static_cast<const uint32_t*>(b.surface->pixels)[y * b.surface->pitch / 4 + x];
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(ShapeAtlasTest, AShapesOutlineCoversEveryPixelItsQuadWouldChange) {
  // An ellipse's entry drawn as its quad at several turns and sizes, through a backend that
  // draws outlines: every pixel whose sample of the page is not clear lies in what the
  // backend handed on, which is less than the quads.
  eng::Attachment a;
  a.AddEllipse({0, 0}, 1.5f, 0.6f, 30, eng::Color::White());
  const eng::ShapeAtlas::Entry* e = eng::ShapeAtlas::For(a.parts[0], 20);
  ASSERT_NE(e, nullptr);
  // A plain box has four points, so five or more mean that at least one corner was cut and the
  // test has an outline to check.
  ASSERT_GE(e->outlineUv.size(), 5u);
  constexpr int kW = 240, kH = 160;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends the backend's life before the renderer is destroyed below.
    eng::SdlRenderBackend backend(renderer);
    backend.SetOutlines(true);
    backend.SetRecording(true);
    struct Case {
      Vector2 origin;
      float turn, scale;
    };
    const Case cases[] = {{{60, 60}, 0, 20}, {{170, 70}, 1.1f, 28}, {{80, 120}, -2.5f, 14}};
    eng::DrawList list;
    std::vector<std::array<Vector2, 3>> frames;  // origin, x axis, y axis on the screen (y down)
    for (const Case& c : cases) {
      // Screen y runs down, so the shape's y axis is negated: at turn 0 and scale 20, ex is (20,
      // 0) and ey is (0, -20), and up in the shape is up on the screen.
      const Vector2 ex{std::cos(c.turn) * c.scale, std::sin(c.turn) * c.scale};
      const Vector2 ey{std::sin(c.turn) * c.scale, -std::cos(c.turn) * c.scale};
      auto at = [&](float x, float y) { return c.origin + ex * x + ey * y; };
      const Vector2 lo = e->boxMin, hi = e->boxMax;
      // The corners start at the box's low end, which takes uvMax.y because the page's rows run
      // the other way.
      const eng::DrawVertex v[4] = {{at(lo.x, lo.y), eng::Color::White(), {e->uvMin.x, e->uvMax.y}},
                                    {at(hi.x, lo.y), eng::Color::White(), {e->uvMax.x, e->uvMax.y}},
                                    {at(hi.x, hi.y), eng::Color::White(), {e->uvMax.x, e->uvMin.y}},
                                    {at(lo.x, hi.y), eng::Color::White(), {e->uvMin.x, e->uvMin.y}}};
      static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
      list.AddTriangles(v, 4, kQuad, 6, e->page);
      frames.push_back({c.origin, ex, ey});
    }
    backend.Draw(list, eng::Letterbox{kW, kH, 1, {0, 0}});
    // The recording is a flat run of floats, six to a triangle: x and y of three corners. The
    // loops below step by six.
    const std::vector<float>& xy = backend.recorded();
    ASSERT_EQ(xy.size() % 6, 0u);
    auto handed = [&](Vector2 p) {
      for (size_t i = 0; i + 5 < xy.size(); i += 6)
        if (Inside({{xy[i], xy[i + 1]}, {xy[i + 2], xy[i + 3]}, {xy[i + 4], xy[i + 5]}}, p)) return true;
      return false;
    };
    // The page's alpha as a grid, to sample as the renderer filters.
    const int W = e->page->width;
    // The page is square, so W serves for both sides here and in the sampling below.
    std::vector<uint8_t> alpha(static_cast<size_t>(W) * W);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(e->page->pixels[i] >> 24);
    int seen = 0, quadPixels = 0;
    for (const auto& [o, ex, ey] : frames) {
      // Undoes the frame's turn and scale by inverting its 2 x 2 matrix. The determinant is minus
      // the scale squared, -400 at scale 20, so it is not zero for these cases.
      const float det = ex.x * ey.y - ex.y * ey.x;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const Vector2 p{x + 0.5f, y + 0.5f}, d = p - o;
          // The shape's own coordinates of the pixel centre, then its place on the page.
          const float sx = (d.x * ey.y - d.y * ey.x) / det, sy = (ex.x * d.y - ex.y * d.x) / det;
          if (sx < e->boxMin.x || sx > e->boxMax.x || sy < e->boxMin.y || sy > e->boxMax.y) continue;
          // Counting the pixel centres inside the quads gives their area in pixels, for the
          // comparison at the end.
          ++quadPixels;
          const float u = e->uvMin.x + (sx - e->boxMin.x) / (e->boxMax.x - e->boxMin.x) * (e->uvMax.x - e->uvMin.x);
          const float v = e->uvMin.y + (e->boxMax.y - sy) / (e->boxMax.y - e->boxMin.y) * (e->uvMax.y - e->uvMin.y);
          // A clear sample would change nothing on the screen, so the outline is free to leave
          // that pixel out.
          if (Bilinear(alpha, W, W, {u * W, v * W}) <= 0) continue;
          ++seen;
          ASSERT_TRUE(handed(p)) << "pixel " << x << "," << y << " left out";
        }
    }
    // Makes sure that the loop did test visible pixels and did not pass for want of any.
    EXPECT_GT(seen, 500);
    float handedArea = 0;
    for (size_t i = 0; i + 5 < xy.size(); i += 6)
      handedArea += PolygonArea({{xy[i], xy[i + 1]}, {xy[i + 2], xy[i + 3]}, {xy[i + 4], xy[i + 5]}});
    // Covering all visible pixels would also hold if the full quads were handed on. The summed
    // area must therefore be well below theirs.
    EXPECT_LT(handedArea, 0.85f * static_cast<float>(quadPixels));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
