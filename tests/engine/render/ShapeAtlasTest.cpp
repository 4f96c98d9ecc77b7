// Skeleton shapes drawn from their rasterised images: the coverage, the atlas entries, and a
// skeleton in a screenshot covering what its triangles cover.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Presentation.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vector2;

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
    EXPECT_EQ(cov[static_cast<size_t>(c.y * 4 + c.x)], c.expect);
  }
  // Points outside the grid only clip.
  EXPECT_EQ(eng::ShapeAtlas::Rasterise({{-10, -10}, {10, -10}, {10, 10}}, 2, 2)[1], 255);
}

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
  const float w = (e->uvMax.x - e->uvMin.x) * e->page->width, h = (e->uvMax.y - e->uvMin.y) * e->page->height;
  EXPECT_FLOAT_EQ(w, 34);
  EXPECT_FLOAT_EQ(h, 18);
  // A point of the shape is opaque on the page, the border clear, and all of it white.
  auto at = [&](Vector2 p) {
    const float u = e->uvMin.x + (p.x - e->boxMin.x) / (e->boxMax.x - e->boxMin.x) * (e->uvMax.x - e->uvMin.x);
    const float v = e->uvMin.y + (e->boxMax.y - p.y) / (e->boxMax.y - e->boxMin.y) * (e->uvMax.y - e->uvMin.y);
    return e->page->pixels[static_cast<size_t>(std::floor(v * e->page->height)) * e->page->width +
                           static_cast<size_t>(std::floor(u * e->page->width))];
  };
  EXPECT_EQ(at({1, 0.5f}), 0xFFFFFFFFu);
  EXPECT_EQ(at({1.9f, 0.9f}), 0xFFFFFFFFu);
  EXPECT_EQ(at({e->boxMin.x + 0.01f, 0.5f}), 0x00FFFFFFu);

  // Densities of the same power of two share the entry; twice the density makes another.
  EXPECT_EQ(eng::ShapeAtlas::For(part, 15), e);
  const eng::ShapeAtlas::Entry* finer = eng::ShapeAtlas::For(part, 20);
  ASSERT_NE(finer, nullptr);
  EXPECT_NE(finer, e);
  EXPECT_FLOAT_EQ((finer->uvMax.x - finer->uvMin.x) * finer->page->width, 66);
  EXPECT_EQ(eng::ShapeAtlas::pageCount(), 1u);
}

TEST_F(ShapeAtlasTest, NothingToDrawGivesNoEntry) {
  eng::Attachment a;
  a.AddPolygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, eng::Color::White());
  for (float density : {0.f, -3.f, NAN, INFINITY}) {
    SCOPED_TRACE(density);
    EXPECT_EQ(eng::ShapeAtlas::For(a.parts[0], density), nullptr);
  }
  eng::ShapePart flat{{{0, 0}, {1, 0}, {2, 0}}, eng::Color::White()};
  EXPECT_EQ(eng::ShapeAtlas::For(flat, 10), nullptr);
  eng::ShapePart empty{{}, eng::Color::White()};
  EXPECT_EQ(eng::ShapeAtlas::For(empty, 10), nullptr);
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
  EXPECT_EQ(list.triangleCount(), 4u);
  EXPECT_NE(list.commands[0].texture, nullptr);

  const std::string path = testing::TempDir() + "embervale_shape_atlas_test.png";
  std::string error;
  ASSERT_TRUE(eng::Presentation::SaveScenePng(path, error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  auto pixel = [&](Vector2 world) {
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return static_cast<const uint32_t*>(img->pixels)[static_cast<size_t>(y) * (img->pitch / 4) + x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel({-1.5f, -0.8f}), 0xFF0000u);  // the triangle, away from the box
  EXPECT_EQ(pixel({0, 0}), 0x00FF00u);          // the box drawn over it
  EXPECT_EQ(pixel({-1.9f, 1.5f}), 0x0000FFu);   // beside the triangle's slope
  EXPECT_EQ(pixel({3, 0}), 0x0000FFu);
  SDL_FreeSurface(img);
  std::remove(path.c_str());
}

}  // namespace
