// A window that keeps its picture across presents draws only what changed, but the frame
// after anything happened to the window (exposed, resized, shown, focused or not, its render
// targets lost) is drawn whole. Runs on SDL's offscreen video driver with software GL.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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

class WindowedPresenterTest : public testsupport::EngineFixture {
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

TEST_F(WindowedPresenterTest, TheFrameAfterAWindowEventIsDrawnWhole) {
  window_ = std::make_unique<eng::WindowedPresenter>(false);
  std::string error;
  if (!window_->Open(error)) GTEST_SKIP() << "no offscreen window: " << error;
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

TEST_F(WindowedPresenterTest, OnAnXDisplayAPresentCopiesOutWhatChangedAndTheWindowShowsTheWholeFrame) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  window_ = std::make_unique<eng::WindowedPresenter>(false);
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
}

}  // namespace
