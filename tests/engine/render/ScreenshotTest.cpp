// Headless frames: the null backend counts draws, and a screenshot is a real 1920 x 1080
// picture drawn offscreen with no window.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "engine/app/HeadlessPresenter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Presentation.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIFactory.h"
#include "support/EngineFixture.h"
#include "support/PngFile.h"

namespace {

// Draws one small scene without a window and checks it both as PNG files and as the null
// presenter's counts. SetUp runs before each test and puts a camera, a scaled yellow disc and a
// text label into a fresh engine scene. The picture tests save that scene, load the file back as
// ARGB and compare single pixels; the others read the presenter's stats or the error text. The
// fixture keeps the shared pointer to the disc's sprite, because the renderer component is handed
// only a raw pointer.
class ScreenshotTest : public testsupport::EngineFixture {
 protected:
  // A name of this process's own: other test runs on the machine share the folder.
  static std::string TempPng(const std::string& stem) {
    return testing::TempDir() + stem + "_" + std::to_string(::getpid()) + ".png";
  }
  void SetUp() override {
    EngineFixture::SetUp();
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    disc_ = eng::Shapes::Ellipse("disc", 200, 200, {1, 0.8f, 0.2f, 1});
    eng::GameObject* g = eng::GameObject::Create("Disc");
    g->transform().SetLocalScale({3, 3, 1});
    g->AddComponent<eng::SpriteRenderer>()->sprite = disc_.get();
    eng::Canvas* canvas = eng::UIFactory::CreateCanvas("Canvas");
    eng::Text* t = eng::UIFactory::CreateText(&canvas->transform(), "Label", "第2波攻势 Wave", 64, eng::Color::White());
    t->rectTransform()->Place({0.5f, 1}, {0, -40}, {800, 100});
  }
  std::shared_ptr<eng::Sprite> disc_;
};

TEST_F(ScreenshotTest, PngIsTheFullLogicalScreenAndNotOneFlatColour) {
  const std::string path = TempPng("embervale_screenshot_test");
  std::string error;
  ASSERT_TRUE(eng::Presentation::SaveScenePng(path, error)) << error;
  SDL_Surface* img = testsupport::LoadArgbPng(path);
  ASSERT_NE(img, nullptr) << IMG_GetError() << SDL_GetError();
  EXPECT_EQ(img->w, 1920);
  EXPECT_EQ(img->h, 1080);
  // The pitch is in bytes and a pixel takes four, so a quarter of it is the row step in pixels.
  // The mask drops alpha and leaves RGB.
  auto pixel = [&](int x, int y) {
    return static_cast<const uint32_t*>(img->pixels)[static_cast<size_t>(y) * (img->pitch / 4) + x] & 0xFFFFFF;
  };
  // Every seventh column and row is sampled, 275 x 155 points, enough to meet the disc's edge and
  // the label.
  std::set<uint32_t> colours;
  for (int y = 0; y < img->h; y += 7)
    for (int x = 0; x < img->w; x += 7) colours.insert(pixel(x, y));
  EXPECT_GT(colours.size(), 10u);
  // The corner shows the camera's background, the centre the disc.
  EXPECT_EQ(pixel(5, 1075), 0x1A1A4Du);
  // The disc's {1, 0.8, 0.2} in bytes is 255, 204, 51, so FFCC33. The corner's {0.1, 0.1, 0.3}
  // gives 25.5, 25.5, 76.5, which round up to 1A1A4D.
  EXPECT_EQ(pixel(960, 540), 0xFFCC33u);
  SDL_FreeSurface(img);
  std::remove(path.c_str());
}

TEST_F(ScreenshotTest, APartOfTheScreenIsCutOutPixelForPixel) {
  const std::string path = TempPng("embervale_screenshot_part");
  std::string error;
  // The disc's centre lies at (960, 540): the part (950, 530, 40, 20) has it at (10, 10).
  eng::Rect part{950, 530, 40, 20};
  ASSERT_TRUE(eng::Presentation::SaveScenePng(path, error, &part)) << error;
  SDL_Surface* img = testsupport::LoadArgbPng(path);
  ASSERT_NE(img, nullptr) << IMG_GetError() << SDL_GetError();
  EXPECT_EQ(img->w, 40);
  EXPECT_EQ(img->h, 20);
  EXPECT_EQ(static_cast<const uint32_t*>(img->pixels)[10 * (img->pitch / 4) + 10] & 0xFFFFFF, 0xFFCC33u);
  SDL_FreeSurface(img);
  std::remove(path.c_str());
  // One part starts left of the screen, one ends at 1900 + 40 = 1940, past 1920, and one has no
  // width. Each must be refused, not clipped.
  for (eng::Rect off : {eng::Rect{-1, 0, 10, 10}, eng::Rect{1900, 0, 40, 10}, eng::Rect{0, 0, 0, 10}}) {
    SCOPED_TRACE(off.x + off.width);
    EXPECT_FALSE(eng::Presentation::SaveScenePng(path, error, &off));
    EXPECT_NE(error.find("on the 1920 x 1080 screen"), std::string::npos);
  }
}

TEST_F(ScreenshotTest, HeadlessPresenterCountsWhatItWouldDraw) {
  eng::HeadlessPresenter presenter;
  std::string error;
  ASSERT_TRUE(presenter.Open(error));
  presenter.Render();
  presenter.Render();
  EXPECT_EQ(presenter.stats().frames, 2u);
  // Still one label after two frames: this count is of a single frame, while frames adds up.
  EXPECT_EQ(presenter.stats().texts, 1u);
  EXPECT_GE(presenter.stats().drawCalls, 2u);
  EXPECT_GE(presenter.stats().triangles, 2u);
}

TEST_F(ScreenshotTest, UnwritablePathIsAClearFailure) {
  std::string error;
  EXPECT_FALSE(eng::Presentation::SaveScenePng("/nonexistent-dir/x.png", error));
  // The message has to name the path that could not be written.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  EXPECT_FALSE(eng::Presentation::SaveScenePng("", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
