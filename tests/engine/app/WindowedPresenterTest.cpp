// A window that keeps its picture across presents draws only what changed, but the frame
// after anything happened to the window (exposed, resized, shown, focused or not, its render
// targets lost) is drawn whole. Runs on SDL's offscreen video driver with software GL.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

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
    mover_->transform().SetLocalPosition({step_, 0, 0});
    window_->Render();
    window_->Present();
    return window_->stats().redrawn;
  }
  std::string videoDriver_;
  std::shared_ptr<eng::Sprite> back_, disc_;
  eng::GameObject* mover_ = nullptr;
  float step_ = 0;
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

}  // namespace
