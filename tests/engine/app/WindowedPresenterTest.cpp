// A window that keeps its picture across presents draws only what changed, but the frame
// after anything happened to the window (exposed, resized, shown, focused or not, its render
// targets lost) is drawn whole. Runs on SDL's offscreen video driver with software GL, with
// the frames composed by GL and on the processor (shown through the window's surface, or
// through the renderer where that is off or fails), and on an X display where there is one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "XWindowPixels.h"
#include "engine/app/WindowedPresenter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CpuRenderDevice.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/GlLeaks.h"
#include "support/PngFile.h"

namespace {

// Puts an event of that type (a window event's kind with it) on SDL's queue.
bool Push(Uint32 type, Uint8 windowEvent) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
  return SDL_PushEvent(&e) == 1;
}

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
  // The processor's frames through the window's surface, and through the renderer where it
  // fails: on SDL's offscreen driver, or on the X display (in the one test that opens X windows).
  void ShowsFramesThroughTheSurface(bool x11);
  void GoesBackToTheRendererWhereTheSurfaceFails(bool x11);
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
    ASSERT_TRUE(Push(c.type, c.windowEvent));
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

// Every path in one test: the X server shows what is on top, and two windows of tests run at
// once would cover each other. The processor's frames through the window's surface, and
// through the renderer where that fails, first; then both paths through the renderer.
TEST_F(WindowedPresenterTest, OnAnXDisplayAPresentCopiesOutWhatChangedAndTheWindowShowsTheWholeFrame) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  ShowsFramesThroughTheSurface(true);
  GoesBackToTheRendererWhereTheSurfaceFails(true);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  for (const eng::RenderPath path : {eng::RenderPath::Gpu, eng::RenderPath::Cpu}) {
    SCOPED_TRACE(path == eng::RenderPath::Cpu ? "on the processor" : "by the renderer");
    window_ = std::make_unique<eng::WindowedPresenter>(false, path);
    // The processor's frames go through the renderer here, as where the window has no
    // surface; its surface has tests of its own.
    window_->SetWindowSurface(false);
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
        ASSERT_TRUE(Push(c.event, c.windowEvent));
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
    SDL_Surface* argb = testsupport::LoadArgbPng(shot);
    ASSERT_NE(argb, nullptr) << IMG_GetError() << SDL_GetError();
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

// The processor's frame, what the window's surface holds and, on an X display, what the X
// server shows (0xRRGGBB each, top row first).
struct SurfacePictures {
  int w = 0, h = 0;
  std::vector<uint32_t> frame, surface, shown;
};

eng::CpuRenderDevice& Device(eng::WindowedPresenter& window) {
  return dynamic_cast<eng::CpuRenderDevice&>(window.backend()->device());
}

std::vector<uint32_t> SurfaceRgb(SDL_Surface* s) {
  std::vector<uint32_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.push_back(row[x] & 0xFFFFFF);
  }
  return out;
}

SurfacePictures ReadSurfaceWindow(eng::WindowedPresenter& window, bool x11) {
  SurfacePictures p;
  const eng::soft::Image& frame = Device(window).frame();
  p.w = frame.width, p.h = frame.height;
  for (size_t i = 0; i < frame.size(); ++i) p.frame.push_back(frame.data()[i] & 0xFFFFFF);
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  p.surface = SurfaceRgb(w ? SDL_GetWindowSurface(w) : nullptr);
  if (x11) {
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    auto display = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    if (!display || !drawable || !testsupport::ReadXWindow(display(), drawable(), p.w, p.h, p.shown)) p.shown.clear();
  }
  return p;
}

// Pixels of `b` unlike the frame's (all of them when the sizes differ).
size_t UnlikeFrame(const SurfacePictures& p, const std::vector<uint32_t>& b) {
  if (b.size() != p.frame.size() || b.empty()) return std::max<size_t>(1, p.frame.size());
  size_t n = 0;
  for (size_t i = 0; i < b.size(); ++i) n += b[i] != p.frame[i];
  return n;
}

// A window drawn on the processor shows its frames through its surface: every frame, partial
// or whole, leaves the window showing exactly the frame; a frame drawn in part shows only the
// rectangles it drew (a mark put into the surface elsewhere stays unseen); a resized window
// gets a new surface and the frame whole at its new size. On SDL's offscreen driver the
// surface is all there is to read; on an X display the X server's picture is read too.
void WindowedPresenterTest::ShowsFramesThroughTheSurface(bool x11) {
  const char* driver = x11 ? "x11" : "offscreen";
  SCOPED_TRACE(driver);
  setenv("SDL_VIDEODRIVER", driver, 1);
  window_ = std::make_unique<eng::WindowedPresenter>(false, eng::RenderPath::Cpu);
  std::string error;
  if (!window_->Open(error)) GTEST_SKIP() << "no window: " << error;
  ASSERT_TRUE(window_->drawsOnProcessor());
  ASSERT_TRUE(window_->showsThroughSurface());
  EXPECT_TRUE(window_->keepsPicture());
  EXPECT_TRUE(window_->copiesParts());
  SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdlWindow, nullptr);
  height_ = 2;
  auto presented = [&] { return window_->stats().presented; };
  auto expectShown = [&] {
    const SurfacePictures p = ReadSurfaceWindow(*window_, x11);
    EXPECT_EQ(UnlikeFrame(p, p.surface), 0u) << "the surface";
    if (x11) {
      EXPECT_EQ(UnlikeFrame(p, p.shown), 0u) << "the X window";
    }
  };
  struct Case {
    const char* what;
    Uint32 event;  // pushed before the frame (0: none)
    Uint8 windowEvent;
    bool whole;
  };
  // Nothing is swapped: the frame after a whole one is drawn in part already.
  const Case cases[] = {
      {"the first frame", 0, 0, true},
      {"only the disc moved", 0, 0, false},
      {"again", 0, 0, false},
      {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
      {"the disc moves on", 0, 0, false},
      {"render targets lost", SDL_RENDER_TARGETS_RESET, 0, true},
      {"the disc moves on again", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.event) {
      ASSERT_TRUE(Push(c.event, c.windowEvent));
    }
    window_->PumpEvents();
    step_ += 0.1f;
    mover_->transform().SetLocalPosition({step_, height_, 0});
    window_->Render();
    // A mark in the surface away from what the frame drew, which the present must not show.
    SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow);
    ASSERT_NE(surface, nullptr);
    uint32_t* mark = nullptr;
    uint32_t markedOver = 0;
    if (const std::vector<eng::PixelRect>* part = window_->backend()->drawnPart(); part && x11) {
      for (int y = 0; y < surface->h && !mark; y += 7)
        for (int x = 0; x < surface->w && !mark; x += 7)
          if (std::none_of(part->begin(), part->end(), [&](const eng::PixelRect& r) {
                return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
              }))
            mark = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch) + x;
      ASSERT_NE(mark, nullptr);
      markedOver = *mark;
      *mark ^= 0xFFFFFF;
    }
    window_->Present();
    EXPECT_EQ(presented() == 1.0, c.whole) << presented();
    if (mark) {
      const SurfacePictures p = ReadSurfaceWindow(*window_, x11);
      EXPECT_EQ(UnlikeFrame(p, p.shown), 0u) << "the X window, the mark unseen";
      *mark = markedOver;
    }
    expectShown();
  }
  // Smaller: the frame after the resize is drawn whole at the new size, into a new surface.
  SDL_SetWindowSize(sdlWindow, 640, 360);
  bool wholeSeen = false;
  for (int f = 0; f < 10 && Device(*window_).frame().width != 640; ++f) {
    Frame();
    wholeSeen = wholeSeen || presented() == 1.0;
  }
  const eng::soft::Image& frame = Device(*window_).frame();
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 360);
  EXPECT_TRUE(wholeSeen);
  const SDL_Surface* resized = SDL_GetWindowSurface(sdlWindow);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->w, 640);
  EXPECT_EQ(resized->h, 360);
  expectShown();
  Frame();
  expectShown();
  // A screenshot of the window saves what its surface shows.
  const std::string shot = testing::TempDir() + "/surface-" + driver + ".png";
  ASSERT_TRUE(window_->SaveWindowPixels(shot, error)) << error;
  SDL_Surface* argb = testsupport::LoadArgbPng(shot);
  ASSERT_NE(argb, nullptr) << IMG_GetError() << SDL_GetError();
  const SurfacePictures p = ReadSurfaceWindow(*window_, x11);
  EXPECT_EQ(UnlikeFrame(p, SurfaceRgb(argb)), 0u) << "the screenshot";
  SDL_FreeSurface(argb);
  EXPECT_TRUE(window_->showsThroughSurface());
  window_.reset();
  step_ = 0;
}

// Where the window's surface fails, when fetched at a frame's end or when shown, the frames
// go through the renderer as they did before the surface was used: said once, that frame
// handed over whole and swapped, the next drawn in part again where the window keeps its
// picture, and the window shows each (read from the X server on an X display, from the back
// buffer where it keeps its picture otherwise).
void WindowedPresenterTest::GoesBackToTheRendererWhereTheSurfaceFails(bool x11) {
  using Failure = eng::CpuRenderDevice::SurfaceFailure;
  const char* driver = x11 ? "x11" : "offscreen";
  setenv("SDL_VIDEODRIVER", driver, 1);
  for (const Failure at : {Failure::Fetch, Failure::Show}) {
    SCOPED_TRACE(std::string(driver) + (at == Failure::Fetch ? ", fetched" : ", shown"));
    window_ = std::make_unique<eng::WindowedPresenter>(false, eng::RenderPath::Cpu);
    std::string error;
    if (!window_->Open(error)) GTEST_SKIP() << "no window: " << error;
    ASSERT_TRUE(window_->showsThroughSurface());
    Frame();
    Frame();
    Device(*window_).FailWindowSurface(at);
    testing::internal::CaptureStderr();
    Frame();
    EXPECT_EQ(window_->stats().presented, 1.0) << "swapped whole";
    EXPECT_FALSE(window_->showsThroughSurface());
    EXPECT_TRUE(window_->drawsOnProcessor());
    auto expectShown = [&] {
      const SurfacePictures p = ReadSurfaceWindow(*window_, x11);
      if (x11) {
        EXPECT_EQ(UnlikeFrame(p, p.shown), 0u) << "the X window";
      }
      if (!x11 && window_->keepsPicture()) {
        std::vector<uint32_t> back(p.frame.size());
        SDL_Renderer* renderer = SDL_GetRenderer(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, back.data(), p.w * 4), 0);
        for (uint32_t& v : back) v &= 0xFFFFFF;
        EXPECT_EQ(UnlikeFrame(p, back), 0u) << "the back buffer";
      }
    };
    expectShown();
    for (int f = 0; f < 3; ++f) {
      SCOPED_TRACE(f);
      Frame();
      expectShown();
    }
    if (window_->keepsPicture()) {
      EXPECT_LT(window_->stats().redrawn, 1.0) << "drawn in part again";
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string message = "cannot show the processor's frames through the window's surface";
    size_t times = 0;
    for (size_t at = said.find(message); at != std::string::npos; at = said.find(message, at + 1)) ++times;
    EXPECT_EQ(times, 1u) << said;
    window_.reset();
    step_ = 0;
  }
}

TEST_F(WindowedPresenterTest, TheProcessorsFramesGoThroughTheWindowsSurfaceWhichShowsTheWholeFrame) {
  ShowsFramesThroughTheSurface(false);
}

TEST_F(WindowedPresenterTest, WhereTheWindowsSurfaceFailsTheFramesGoThroughTheRendererAsBefore) {
  GoesBackToTheRendererWhereTheSurfaceFails(false);
}

// The window's surface takes the frame's rows as they are only where its pixels are laid out
// as ARGB8888's (alpha used or not); any other layout is left to the renderer.
TEST(WindowSurfaceLayout, OnlyArgbOrderOf32BitsAndAPitchOfARowAtLeast) {
  struct Case {
    const char* what;
    Uint32 format;
    int padding;  // bytes past a row (negative: a pitch shorter than a row)
    bool fits;
  };
  const Case cases[] = {
      {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, 0, true},
      {"XRGB8888", SDL_PIXELFORMAT_RGB888, 0, true},
      {"XRGB8888 with rows padded", SDL_PIXELFORMAT_RGB888, 16, true},
      {"XRGB8888 with rows too short", SDL_PIXELFORMAT_RGB888, -4, false},
      {"ABGR8888 (red and blue swapped)", SDL_PIXELFORMAT_ABGR8888, 0, false},
      {"XBGR8888", SDL_PIXELFORMAT_BGR888, 0, false},
      {"RGBA8888 (alpha low)", SDL_PIXELFORMAT_RGBA8888, 0, false},
      {"BGRA8888", SDL_PIXELFORMAT_BGRA8888, 0, false},
      {"RGB565 (16 bits)", SDL_PIXELFORMAT_RGB565, 0, false},
      {"RGB24 (3 bytes)", SDL_PIXELFORMAT_RGB24, 0, false},
  };
  std::vector<uint8_t> pixels(16 * 8 * 4 + 8 * 16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int pitch = 16 * SDL_BYTESPERPIXEL(c.format) + std::max(0, c.padding);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 16, 8, SDL_BITSPERPIXEL(c.format), pitch, c.format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    // SDL makes no surface whose rows overlap: such a pitch is put in afterwards.
    if (c.padding < 0) s->pitch += c.padding;
    EXPECT_EQ(eng::CpuRenderDevice::SurfaceFits(s), c.fits);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(eng::CpuRenderDevice::SurfaceFits(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowedPresenterTest, testing::Values(eng::RenderPath::Gpu, eng::RenderPath::Cpu),
                         [](const testing::TestParamInfo<eng::RenderPath>& info) {
                           return info.param == eng::RenderPath::Cpu ? "Processor" : "Renderer";
                         });

}  // namespace
