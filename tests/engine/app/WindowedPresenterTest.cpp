// A window that keeps its picture across presents draws only what changed, but the frame
// after anything happened to the window (exposed, resized, shown, focused or not, its render
// targets lost) is drawn whole. Runs on SDL's offscreen video driver with software GL, with
// the frames composed by GL and on the processor.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XWindowPixels.h"
#include "engine/app/WindowedPresenter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/GlLeaks.h"

namespace {

class WindowedPresenterTest : public testsupport::EngineFixture, public testing::WithParamInterface<eng::RenderPath> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    const char* before = std::getenv("SDL_VIDEODRIVER");
    if (before) videoDriver_ = before;
    // The window asks for the driver by name, as a run under it would.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    // A backdrop that covers the screen, for the still-layer cache, and a disc that moves.
    back_ = eng::Shapes::Paint("back", 64, 36, [](float, float) { return eng::Color{0.2f, 0.5f, 0.3f, 1}; });
    eng::GameObject* b = eng::GameObject::Create("Back");
    b->transform().SetLocalScale({40, 40, 1});
    b->AddComponent<eng::SpriteRenderer>()->sprite = back_.get();
    disc_ = eng::Shapes::Ellipse("disc", 100, 100, {1, 0.8f, 0.2f, 1});
    mover_ = eng::GameObject::Create("Disc");
    mover_->AddComponent<eng::SpriteRenderer>()->sprite = disc_.get();
  }
  void TearDown() override {
    window_.reset();
    if (videoDriver_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", videoDriver_.c_str(), 1);
    EngineFixture::TearDown();
  }
  // One frame as the game's loop runs it: events, the disc a step on, drawing, present.
  double Frame() {
    window_->PumpEvents();
    step_ += 0.1f;
    mover_->transform().SetLocalPosition({step_, height_, 0});
    window_->Render();
    window_->Present();
    return window_->stats().redrawn;
  }
  std::string videoDriver_;
  std::shared_ptr<eng::Sprite> back_, disc_;
  eng::GameObject* mover_ = nullptr;
  float step_ = 0, height_ = 0;
  std::unique_ptr<eng::WindowedPresenter> window_;
  testsupport::IgnoreGlLeaks ignoreGlLeaks_;
};

TEST_P(WindowedPresenterTest, TheFrameAfterAWindowEventIsDrawnWhole) {
  window_ = std::make_unique<eng::WindowedPresenter>(false, GetParam());
  std::string error;
  if (!window_->Open(error)) GTEST_SKIP() << "no offscreen window: " << error;
  EXPECT_EQ(window_->drawsOnProcessor(), GetParam() == eng::RenderPath::Cpu);
  if (!window_->keepsPicture()) GTEST_SKIP() << "this GL does not keep its picture";
  EXPECT_EQ(Frame(), 1.0) << "the first frame";
  Frame();
  EXPECT_LT(Frame(), 1.0) << "only the disc moved";
  struct Case {
    const char* what;
    Uint32 type;
    Uint8 windowEvent;
    bool whole;
  };
  const Case cases[] = {
      {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
      {"resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, true},
      {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, true},
      {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
      {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},
      {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
      {"render targets lost", SDL_RENDER_TARGETS_RESET, 0, true},
      {"the mouse moved", SDL_MOUSEMOTION, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Event e{};
    e.type = c.type;
    if (c.type == SDL_WINDOWEVENT) e.window.event = c.windowEvent;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_EQ(Frame() == 1.0, c.whole);
    EXPECT_LT(Frame(), 1.0) << "the frame after";
  }
  window_->SetPartialRedraw(false);
  EXPECT_EQ(Frame(), 1.0) << "partial frames turned off";
}

// What the X server shows in the window (read through Xlib, loaded as the test runs) and
// what the back buffer holds, which the partial-frame tests pin to the whole frame.
struct WindowPictures {
  std::vector<uint32_t> front, back;
};
WindowPictures ReadWindow() {
  using GetDisplay = void* (*)();
  using GetDrawable = unsigned long (*)();
  auto display = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  auto drawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  WindowPictures p;
  int w = 0, h = 0;
  if (!display || !drawable || !renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return p;
  p.back.resize(static_cast<size_t>(w) * h);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.back.data(), w * 4);
  if (!testsupport::ReadXWindow(display(), drawable(), w, h, p.front)) p.front.clear();
  return p;
}

size_t Differing(const WindowPictures& p) {
  size_t n = 0;
  for (size_t i = 0; i < p.back.size() && i < p.front.size(); ++i)
    n += (p.front[i] & 0xFFFFFF) != (p.back[i] & 0xFFFFFF);
  return n + (p.front.size() != p.back.size() || p.back.empty() ? 1 : 0);
}

// Both paths in one test: the X server shows what is on top, and two windows of tests run at
// once would cover each other.
TEST_F(WindowedPresenterTest, OnAnXDisplayAPresentCopiesOutWhatChangedAndTheWindowShowsTheWholeFrame) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  for (const eng::RenderPath path : {eng::RenderPath::Gpu, eng::RenderPath::Cpu}) {
    SCOPED_TRACE(path == eng::RenderPath::Cpu ? "on the processor" : "by the renderer");
    window_ = std::make_unique<eng::WindowedPresenter>(false, path);
    std::string error;
    if (!window_->Open(error)) GTEST_SKIP() << "no X window: " << error;
    if (!window_->copiesParts()) GTEST_SKIP() << "this GL cannot copy a part of the window out";
    height_ = 2;  // off the middle, where a part copied upside down would land elsewhere
    auto presented = [&] { return window_->stats().presented; };
    struct Case {
      const char* what;
      Uint32 event;  // pushed before the frame (0: none)
      Uint8 windowEvent;
      bool whole;  // presented whole (swapped, or copied out whole)
    };
    const Case cases[] = {
        {"the first frame", 0, 0, true},
        {"the frame after a swap", 0, 0, true},
        {"only the disc moved", 0, 0, false},
        {"again", 0, 0, false},
        {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
        {"after the swap of the exposed frame", 0, 0, true},
        {"the disc moves on", 0, 0, false},
        {"render targets lost", SDL_RENDER_TARGETS_RESET, 0, true},
        {"after that swap", 0, 0, true},
        {"the disc moves on again", 0, 0, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.event) {
        SDL_Event e{};
        e.type = c.event;
        if (c.event == SDL_WINDOWEVENT) e.window.event = c.windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
      }
      Frame();
      EXPECT_EQ(presented() == 1.0, c.whole) << presented();
      EXPECT_EQ(Differing(ReadWindow()), 0u);
    }
    // A screenshot of the window swaps: the frame after it is shown whole again.
    ASSERT_TRUE(window_->SaveWindowPixels(testing::TempDir() + "/window.png", error)) << error;
    Frame();
    EXPECT_EQ(presented(), 1.0) << "after a screenshot";
    EXPECT_EQ(Differing(ReadWindow()), 0u);
    Frame();
    EXPECT_LT(presented(), 1.0);
    EXPECT_EQ(Differing(ReadWindow()), 0u);
    window_->SetPartialRedraw(false);
    Frame();
    EXPECT_EQ(presented(), 1.0) << "partial frames turned off";
    EXPECT_EQ(window_->drawsOnProcessor(), path == eng::RenderPath::Cpu);
    window_.reset();
    step_ = 0;
  }
}

// Left to itself the window composes on the processor exactly where GL is Mesa's software
// rasteriser, and the pictures of both paths agree but for rounding.
TEST_F(WindowedPresenterTest, AutoComposesOnTheProcessorUnderSoftwareGlAndBothPathsShowTheSamePicture) {
  std::vector<uint32_t> pictures[2];
  const eng::RenderPath paths[] = {eng::RenderPath::Auto, eng::RenderPath::Gpu};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    window_ = std::make_unique<eng::WindowedPresenter>(false, paths[i]);
    std::string error;
    if (!window_->Open(error)) GTEST_SKIP() << "no offscreen window: " << error;
    const std::string name = window_->rendererName();
    const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    EXPECT_EQ(window_->drawsOnProcessor(), i == 0 && software) << name;
    for (int f = 0; f < 3; ++f) Frame();
    // Drawn whole into the back buffer and read from there, as a window screenshot does.
    const std::string shot = testing::TempDir() + "/path" + std::to_string(i) + ".png";
    ASSERT_TRUE(window_->SaveWindowPixels(shot, error)) << error;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      pictures[i].insert(pictures[i].end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    window_.reset();
    step_ = 0;
  }
  ASSERT_EQ(pictures[0].size(), pictures[1].size());
  int worst = 0;
  for (size_t p = 0; p < pictures[0].size(); ++p)
    for (int shift = 0; shift < 24; shift += 8)
      worst = std::max(worst, std::abs(static_cast<int>((pictures[0][p] >> shift) & 0xFF) -
                                       static_cast<int>((pictures[1][p] >> shift) & 0xFF)));
  EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowedPresenterTest, testing::Values(eng::RenderPath::Gpu, eng::RenderPath::Cpu),
                         [](const testing::TestParamInfo<eng::RenderPath>& info) {
                           return info.param == eng::RenderPath::Cpu ? "Processor" : "Renderer";
                         });

}  // namespace
