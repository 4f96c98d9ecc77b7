// Sliced images as they are drawn. A sliced panel is nine pieces; pieces that meet at a
// fraction of a pixel must meet without a gap, or a translucent panel shows the background
// through it as a thin light line. A slider's pill has half-circle ends at any height.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "support/EngineFixture.h"
#include "support/PngFile.h"

namespace {

class SlicedImageTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->backgroundColor = {1, 1, 1, 1};
    canvas = eng::UIFactory::CreateCanvas("Canvas");
  }
  // The frame as ARGB pixels; null on failure.
  SDL_Surface* Shot() {
    Frames(1);
    // One file per test: CTest runs the tests of this file side by side.
    const std::string path = testing::TempDir() + "embervale_sliced_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    std::string error;
    if (!eng::Presentation::SaveScenePng(path, error)) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    SDL_Surface* img = testsupport::LoadArgbPng(path);
    std::remove(path.c_str());
    return img;
  }
  // Counts the pixels that differ from the panel's centre along its middle row and middle
  // column (between the given screen edges, a few pixels in): the lines that cross every
  // seam while keeping clear of the rounded corners.
  static int OddPixels(SDL_Surface* img, int left, int top, int right, int bottom) {
    auto pixel = [&](int x, int y) {
      return static_cast<const uint32_t*>(img->pixels)[static_cast<size_t>(y) * (img->pitch / 4) + x];
    };
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const uint32_t inside = pixel(cx, cy);
    int odd = 0;
    for (int x = left + 6; x <= right - 6; ++x) odd += pixel(x, cy) != inside;
    for (int y = top + 6; y <= bottom - 6; ++y) odd += pixel(cx, y) != inside;
    return odd;
  }
  eng::Canvas* canvas = nullptr;
};

TEST_F(SlicedImageTest, PiecesMeetWithoutGapsAtFractionalEdges) {
  // Dark, translucent, over white: any pixel a piece misses shows up light.
  eng::Image* panel = eng::UIFactory::CreatePanel(&canvas->transform(), "Panel", {0.1f, 0.1f, 0.12f, 0.88f}, 24);
  struct Case {
    eng::Vector2 at, size;
  };
  // Edges and sizes whose fractions add up past a whole pixel, and some that do not.
  const Case cases[] = {{{100.7f, -100.8f}, {333.8f, 141.7f}},
                        {{250.5f, -300.5f}, {217.55f, 104.55f}},
                        {{401.93f, -500.29f}, {180.66f, 90.9f}},
                        {{600.2f, -700.1f}, {200.3f, 100.2f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    panel->rectTransform()->Place({0, 1}, c.at, c.size);
    SDL_Surface* img = Shot();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(OddPixels(img, static_cast<int>(c.at.x), static_cast<int>(-c.at.y), static_cast<int>(c.at.x + c.size.x),
                        static_cast<int>(-c.at.y + c.size.y)),
              0);
    SDL_FreeSurface(img);
  }
}

TEST_F(SlicedImageTest, WorldSpacePanelPiecesMeetWithoutGaps) {
  eng::Canvas* world = eng::UIFactory::CreateCanvas("World", eng::RenderMode::WorldSpace);
  world->transform().SetLocalScale({0.01f, 0.01f, 1});
  world->GetComponent<eng::RectTransform>()->SetSizeDelta({216, 104});
  eng::Image* panel = eng::UIFactory::CreatePanel(&world->transform(), "Panel", {0.1f, 0.1f, 0.12f, 0.88f}, 26);
  panel->rectTransform()->Stretch();
  eng::Camera* cam = eng::Camera::main();
  cam->orthographicSize = 5.25f;  // 102.86 pixels a unit: canvas units fall between pixels
  cam->transform().SetLocalPosition({0, 0.2f, -10});
  for (eng::Vector3 at :
       {eng::Vector3{-3.137f, 1.273f, 0}, eng::Vector3{0.4183f, -0.611f, 0}, eng::Vector3{2.05f, 0.2f, 0}}) {
    SCOPED_TRACE(at.x);
    world->transform().SetLocalPosition(at);
    SDL_Surface* img = Shot();
    ASSERT_NE(img, nullptr);
    eng::Vector3 tl = cam->WorldToScreenPoint({at.x - 1.08f, at.y + 0.52f, 0});
    eng::Vector3 br = cam->WorldToScreenPoint({at.x + 1.08f, at.y - 0.52f, 0});
    EXPECT_EQ(
        OddPixels(img, static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x), static_cast<int>(br.y)),
        0);
    SDL_FreeSurface(img);
  }
}

TEST_F(SlicedImageTest, APillHasHalfCircleEndsAtAnyHeight) {
  for (float height : {14.f, 22.f, 40.f, 64.f}) {
    SCOPED_TRACE(height);
    eng::Image* pill = eng::UIFactory::CreatePill(&canvas->transform(), "Pill", {0, 0, 0, 1}, height);
    pill->rectTransform()->Place({0, 1}, {200, -200}, {400, height});
    SDL_Surface* img = Shot();
    ASSERT_NE(img, nullptr);
    auto dark = [&](int x, int y) {
      uint32_t p = static_cast<const uint32_t*>(img->pixels)[static_cast<size_t>(y) * (img->pitch / 4) + x];
      return (p & 0xFF) < 128;  // blue channel: under half covered
    };
    // Row by row, the left end starts where a circle of radius height / 2 does.
    const float r = height / 2, cy = 200 + r;
    float worst = 0;
    for (int y = 200; y < 200 + static_cast<int>(height); ++y) {
      int x = 195;
      while (x < 260 && !dark(x, y)) ++x;
      float dy = std::fabs(y + 0.5f - cy);
      float expected = 200 + r - std::sqrt(std::max(0.f, r * r - dy * dy));
      worst = std::max(worst, std::fabs(static_cast<float>(x) + 0.5f - expected));
    }
    EXPECT_LE(worst, 1.5f) << "pixels between the drawn end and a half circle";
    pill->gameObject().SetActive(false);
    SDL_FreeSurface(img);
  }
}

}  // namespace
