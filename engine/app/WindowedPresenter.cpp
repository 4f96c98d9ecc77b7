#include "engine/app/WindowedPresenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/EventPump.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CpuRenderDevice.h"
#include "engine/render/Damage.h"
#include "engine/render/DebugViews.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Presentation.h"
#include "engine/render/SdlRenderBackend.h"

namespace eng {
namespace {

constexpr int kW = static_cast<int>(Camera::kLogicalWidth);
constexpr int kH = static_cast<int>(Camera::kLogicalHeight);

// Real seconds between frames for the frame-timing view.
struct Clock {
  uint64_t last = 0;
  float Tick() {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = last ? static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()) : 1.f / 60;
    last = now;
    return dt;
  }
};

// GLX's buffer-age query, reached through SDL's loader rather than GLX's headers: the
// context is SDL's, and these four calls are all it needs.
using GlxGetCurrentDisplay = void* (*)();
using GlxGetCurrentDrawable = unsigned long (*)();
using GlxQueryDrawable = void (*)(void*, unsigned long, int, unsigned int*);
using GlxQueryExtensionsString = const char* (*)(void*, int);
using GlxGetCurrentContext = void* (*)();
using GlxQueryContext = int (*)(void*, void*, int, int*);
using GlGetString = const unsigned char* (*)(unsigned);
using GlxCopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
constexpr int kGlxBackBufferAge = 0x20F4;  // GLX_BACK_BUFFER_AGE_EXT
constexpr int kGlxScreen = 0x800C;         // GLX_SCREEN
constexpr unsigned kGlRenderer = 0x1F01;   // GL_RENDERER

bool HasWord(const char* list, const std::string& word) {
  if (!list) return false;
  const std::string s = std::string(" ") + list + " ";
  return s.find(" " + word + " ") != std::string::npos;
}

// Clears the window to two colours in turn, presenting each, and reads back whether the
// output still holds it after the present.
bool KeepsPictureAcrossPresents(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w < 2 || h < 2) return false;
  // Nearly black, as the window is before its first frame.
  const uint32_t marks[] = {0x000001, 0x000100};
  bool kept = true;
  for (uint32_t mark : marks) {
    SDL_SetRenderDrawColor(renderer, (mark >> 16) & 0xFF, (mark >> 8) & 0xFF, mark & 0xFF, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const SDL_Rect spots[] = {{w / 2, h / 2, 1, 1}, {w - 1, 0, 1, 1}};
    for (const SDL_Rect& spot : spots) {
      uint32_t pixel = 0;
      if (SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0 || (pixel & 0xFFFFFF) != mark)
        kept = false;
    }
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  return kept;
}

// Writes the window's surface as an opaque PNG (its alpha byte may be unused).
bool WriteWindowSurface(SDL_Window* window, const std::string& path, std::string& error) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!CpuRenderDevice::SurfaceFits(s)) {
    error = std::string("cannot read the window's surface: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = std::string("cannot read the window's surface: ") + SDL_GetError();
    return false;
  }
  for (int y = 0; y < s->h; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
    for (int x = 0; x < s->w; ++x) to[x] = from[x] | 0xFF000000u;
  }
  const bool ok = Presentation::WritePng(shot, path, error);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace

struct WindowedPresenter::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderBackend> backend;
  RenderPath path = RenderPath::Auto;
  // The backend's device when it draws on the processor (owned by the backend), and whether
  // that was given up (said once; the renderer draws from then on).
  CpuRenderDevice* cpu = nullptr;
  bool cpuGivenUp = false;
  // Whether the processor's frames go to the window through its own surface rather than the
  // renderer (SetWindowSurface), and whether that was given up (said once).
  bool surfaceWanted = true;
  bool surfaceGivenUp = false;
  bool softwareGl = false;  // the GL renderer is Mesa's llvmpipe or softpipe
  std::string rendererName;
  bool vsyncWanted = true;
  bool vsync = false;
  bool videoStarted = false;
  EventPump events;
  bool stillCache = true;
  Clock clock;

  // What the window holds after a present: unknown (each frame drawn whole), told by GLX's
  // buffer age, or the frame just presented (software GL, which copies its picture out).
  enum class Kept { Unknown, Age, Last } kept = Kept::Unknown;
  void* glxDisplay = nullptr;
  GlxGetCurrentDrawable glxDrawable = nullptr;
  GlxQueryDrawable glxQuery = nullptr;
  // Where the window keeps the frame just presented and GLX can copy a part of the back
  // buffer out (GLX_MESA_copy_sub_buffer), a frame shows only the part it drew; the back
  // buffer is not swapped then and keeps its picture.
  GlxCopySubBuffer copySubBuffer = nullptr;
  bool redrawAll = true;
  bool partial = true;
  // The frame being drawn is to be swapped whole (a window event, a new scene); the last
  // present was a swap (after which GL may have given the window a new back buffer).
  bool swapThis = true, swapped = true;
  int outputHeight = 0;
  double presented = 1;      // share of the window the last present showed anew
  uint64_t lastPresent = 0;  // performance counter, for keeping to the refresh without vsync
  std::string scene;
  int sceneIndex = -1;

  void LearnWhatIsKept();
  void NameRenderer();
  void MakeBackend();
  void GiveUpCpu(const std::string& why);
  void GiveUpSurface(const std::string& why);
  bool OnSurface() const { return cpu && cpu->onWindowSurface(); }
  // The processor stopped working mid-frame: the renderer draws the frame again, whole.
  void DrawWithRenderer(const DrawList& list);
  // After the backend drew a frame: a surface that failed is given up (the frame went to the
  // renderer whole, to be swapped), and a frame the window got none of is drawn again.
  void TakeFaults(const DrawList& list);
  // Shows the processor's frame through the window's surface; where that fails, gives the
  // surface up and leaves the frame with the renderer, whole (false).
  bool ShowOnSurface(double& shown, const DrawList& list);
  int KeptAge();
  bool CopyDrawnPart();
  void KeepToRefresh();
};

void WindowedPresenter::Impl::LearnWhatIsKept() {
  kept = Kept::Unknown;
  copySubBuffer = nullptr;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
      SDL_GL_GetCurrentWindow() != window || !SDL_GL_GetCurrentContext())
    return;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* glxExtensions = nullptr;
  if (driver && std::string(driver) == "x11" && std::string(info.name) == "opengl") {
    auto display = reinterpret_cast<GlxGetCurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto context = reinterpret_cast<GlxGetCurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto queryContext = reinterpret_cast<GlxQueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
    auto extensions = reinterpret_cast<GlxQueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    glxDrawable = reinterpret_cast<GlxGetCurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    glxQuery = reinterpret_cast<GlxQueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
    glxDisplay = display && context && context() ? display() : nullptr;
    int screen = 0;
    if (glxDisplay && queryContext) queryContext(glxDisplay, context(), kGlxScreen, &screen);
    if (glxDisplay && glxDrawable && extensions) glxExtensions = extensions(glxDisplay, screen);
    if (glxQuery && HasWord(glxExtensions, "GLX_EXT_buffer_age")) {
      kept = Kept::Age;
      return;
    }
  }
  // Without the query only a software rasteriser is trusted, and only once it showed that it
  // keeps its picture: a GPU's buffers may be swapped, or copied in a window and flipped full
  // screen, and would show stale pictures.
  if (!softwareGl || !KeepsPictureAcrossPresents(renderer)) return;
  kept = Kept::Last;
  // Mesa's loader hands out an entry for any name, so the extension itself is asked for.
  if (HasWord(glxExtensions, "GLX_MESA_copy_sub_buffer"))
    copySubBuffer = reinterpret_cast<GlxCopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
}

void WindowedPresenter::Impl::NameRenderer() {
  SDL_RendererInfo info;
  rendererName = SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
  softwareGl = false;
  if (SDL_GL_GetCurrentWindow() != window || !SDL_GL_GetCurrentContext()) return;
  auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
  softwareGl = gl.rfind("llvmpipe", 0) == 0 || gl.rfind("softpipe", 0) == 0;
  if (!gl.empty()) rendererName += " (" + gl + ")";
}

void WindowedPresenter::Impl::MakeBackend() {
  backend.reset();
  cpu = nullptr;
  const bool wanted = path == RenderPath::Cpu || (path == RenderPath::Auto && softwareGl);
  if (wanted && !cpuGivenUp) {
    auto device = std::make_unique<CpuRenderDevice>(renderer);
    std::string why;
    if (device->Start(why)) {
      std::string no;
      if (surfaceWanted && !surfaceGivenUp && !device->UseWindowSurface(window, no)) GiveUpSurface(no);
      cpu = device.get();
      backend = std::make_unique<SdlRenderBackend>(std::move(device), stillCache);
      return;
    }
    GiveUpCpu(why);
  }
  backend = std::make_unique<SdlRenderBackend>(renderer, stillCache);
}

void WindowedPresenter::Impl::GiveUpCpu(const std::string& why) {
  if (!cpuGivenUp)
    std::cerr << "embervale: cannot draw on the processor (" << why << "); drawing through " << rendererName << "\n";
  cpuGivenUp = true;
}

void WindowedPresenter::Impl::GiveUpSurface(const std::string& why) {
  if (!surfaceGivenUp)
    std::cerr << "embervale: cannot show the processor's frames through the window's surface (" << why
              << "); handing them to " << rendererName << "\n";
  surfaceGivenUp = true;
}

void WindowedPresenter::Impl::DrawWithRenderer(const DrawList& list) {
  GiveUpCpu(cpu->fault());
  MakeBackend();
  int w = kW, h = kH;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  swapThis = true;
  backend->Draw(list, Letterbox::Fit(static_cast<float>(w), static_cast<float>(h)));
}

void WindowedPresenter::Impl::TakeFaults(const DrawList& list) {
  if (!cpu) return;
  if (!cpu->surfaceFault().empty()) {
    GiveUpSurface(cpu->surfaceFault());
    swapThis = true;
  }
  if (!cpu->fault().empty()) DrawWithRenderer(list);
}

bool WindowedPresenter::Impl::ShowOnSurface(double& shown, const DrawList& list) {
  std::string why;
  if (cpu->ShowWindowSurface(shown, why)) return true;
  GiveUpSurface(why);
  swapThis = true;
  if (!cpu->fault().empty()) DrawWithRenderer(list);
  return false;
}

int WindowedPresenter::Impl::KeptAge() {
  switch (kept) {
    case Kept::Last:
      return 1;
    case Kept::Age: {
      unsigned age = 0;
      if (SDL_GL_GetCurrentWindow() != window) return 0;
      glxQuery(glxDisplay, glxDrawable(), kGlxBackBufferAge, &age);
      return static_cast<int>(std::min(age, 16u));
    }
    case Kept::Unknown:
      break;
  }
  return 0;
}

WindowedPresenter::WindowedPresenter(bool vsync, RenderPath path) : impl_(std::make_unique<Impl>()) {
  impl_->vsyncWanted = vsync;
  impl_->path = path;
}

WindowedPresenter::~WindowedPresenter() {
  impl_->backend.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowedPresenter::Open(std::string& error) {
  // The window's surface, where the processor's frames go, is to be the display's own
  // (on X11 an image in shared memory), never SDL's emulation of it through a GL texture.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  // Touch arrives as fingers only, and the mouse never pretends to be a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, impl_->vsyncWanted ? "1" : "0");
  // Batched even when SDL_RENDER_DRIVER names a renderer (SDL turns batching off then).
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return false;
  }
  impl_->videoStarted = true;
  // With no display SDL quietly falls back to a driver that shows nothing; a window there
  // would look like a hang, so only a driver asked for by name may be one of those.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
  if (SDL_GetNumVideoDisplays() < 1 || (invisible && !(asked && std::string(asked) == driver))) {
    error = "no display available (DISPLAY and WAYLAND_DISPLAY are not usable)";
    return false;
  }
  // The largest 16:9 window that fits in most of the desktop.
  int w = 1600, h = 900;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float s = std::min(usable.w * 0.85f / kW, usable.h * 0.85f / kH);
    w = std::max(640, static_cast<int>(kW * s));
    h = std::max(360, static_cast<int>(kH * s));
  }
  impl_->window = SDL_CreateWindow("Embervale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetWindowMinimumSize(impl_->window, 320, 180);
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1,
                                       SDL_RENDERER_ACCELERATED | (impl_->vsyncWanted ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    error = std::string("cannot make a renderer for the window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer, &info) == 0) impl_->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  impl_->NameRenderer();
  impl_->LearnWhatIsKept();
  impl_->MakeBackend();
  return true;
}

void WindowedPresenter::SetStillCache(bool on) {
  impl_->stillCache = on;
  if (impl_->renderer) impl_->MakeBackend();
}

void WindowedPresenter::SetWindowSurface(bool on) {
  impl_->surfaceWanted = on;
  impl_->redrawAll = true;
  if (impl_->renderer) impl_->MakeBackend();
}

bool WindowedPresenter::drawsOnProcessor() const { return impl_->cpu != nullptr; }

bool WindowedPresenter::showsThroughSurface() const { return impl_->OnSurface(); }

const std::string& WindowedPresenter::rendererName() const { return impl_->rendererName; }

SdlRenderBackend* WindowedPresenter::backend() { return impl_->backend.get(); }

bool WindowedPresenter::DrawnFromCache(size_t command) const {
  return impl_->backend && impl_->backend->TookFromCache(command);
}

Letterbox WindowedPresenter::InputLetterbox() const {
  int w = kW, h = kH;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

bool WindowedPresenter::PumpEvents() {
  const bool open = impl_->events.Pump(impl_->window, InputLetterbox());
  if (impl_->events.TakeWindowChanged()) impl_->redrawAll = true;
  return open;
}

void WindowedPresenter::SetPartialRedraw(bool on) { impl_->partial = on; }

bool WindowedPresenter::keepsPicture() const { return impl_->OnSurface() || impl_->kept != Impl::Kept::Unknown; }

bool WindowedPresenter::copiesParts() const { return impl_->OnSurface() || impl_->copySubBuffer != nullptr; }

void WindowedPresenter::Render() {
  FrameBuilder::Build(list_);
  if (!impl_->backend) return;
  int w = kW, h = kH;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  // A new scene is drawn whole, as is the first frame after anything happened to the window.
  const Scene& scene = SceneManager::GetActiveScene();
  if (scene.name != impl_->scene || scene.buildIndex != impl_->sceneIndex) {
    impl_->scene = scene.name;
    impl_->sceneIndex = scene.buildIndex;
    impl_->redrawAll = true;
  }
  // After a window event the still-layer cache is composed again too: a lost render target
  // takes its pixels.
  if (impl_->redrawAll) impl_->backend->ForgetStill();
  // The texture that takes the processor's pixels to the window is made again too.
  if (impl_->redrawAll && impl_->cpu) impl_->cpu->ForgetOutput();
  // The window's surface holds the frame last shown.
  const bool onSurface = impl_->OnSurface();
  int age = impl_->redrawAll || !impl_->partial ? 0 : onSurface ? 1 : impl_->KeptAge();
  // A swap may leave the window a new back buffer (GL looks at the window's size again only
  // then), so with parts copied out the frame after a swap is drawn whole too.
  if (!onSurface && impl_->copySubBuffer && impl_->swapped) age = 0;
  impl_->swapThis = impl_->redrawAll || !impl_->partial;
  impl_->outputHeight = h;
  impl_->redrawAll = false;
  impl_->backend->Draw(list_, Letterbox::Fit(static_cast<float>(w), static_cast<float>(h)), age);
  impl_->TakeFaults(list_);
  ++stats_.frames;
  stats_.drawCalls = list_.commands.size();
  stats_.triangles = list_.triangleCount();
  stats_.texts = list_.texts.size();
  stats_.totalDrawCalls += list_.commands.size();
  stats_.stillDraws = impl_->backend->drawsFromCache();
  stats_.redrawn = impl_->backend->redrawnShare();
  DebugViews::RecordFrame(impl_->clock.Tick(), stats_.drawCalls, stats_.triangles, stats_.stillDraws);
}

// Copies out of the back buffer what the last frame drew (the whole window when it drew it
// all); false when the frame is to be swapped instead.
bool WindowedPresenter::Impl::CopyDrawnPart() {
  if (!copySubBuffer || swapThis || !backend || SDL_GL_GetCurrentWindow() != window) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (h != outputHeight) return false;
  // A partial frame drew a few rectangles (each copy costs a round trip to the display).
  std::vector<PixelRect> rects;
  if (const std::vector<PixelRect>* part = backend->drawnPart())
    rects = *part;
  else
    rects.push_back({0, 0, w, h});
  // What SDL queued goes to GL first; the copy flushes GL and waits for its pixels.
  SDL_RenderFlush(renderer);
  const unsigned long drawable = glxDrawable();
  for (const PixelRect& r : rects) copySubBuffer(glxDisplay, drawable, r.x, h - r.y - r.h, r.w, r.h);
  double shown = 0;
  for (const PixelRect& r : rects) shown += static_cast<double>(r.w) * r.h;
  presented = w > 0 && h > 0 ? std::min(1.0, shown / (static_cast<double>(w) * h)) : 1;
  return true;
}

void WindowedPresenter::Impl::KeepToRefresh() {
  SDL_DisplayMode mode;
  const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const uint64_t frequency = SDL_GetPerformanceFrequency(), period = frequency / static_cast<uint64_t>(hz);
  uint64_t now = SDL_GetPerformanceCounter();
  if (lastPresent && now - lastPresent < period) {
    SDL_Delay(static_cast<Uint32>((period - (now - lastPresent)) * 1000 / frequency));
    now = SDL_GetPerformanceCounter();
  }
  // A frame late starts the next period from now rather than hurrying to catch up.
  lastPresent = lastPresent && now - lastPresent < 2 * period ? lastPresent + period : now;
}

void WindowedPresenter::Present() {
  if (!impl_->renderer) return;
  impl_->presented = 1;
  if (impl_->OnSurface()) {
    if (impl_->ShowOnSurface(impl_->presented, list_)) {
      // Nothing waits for the display's refresh here either.
      stats_.presented = impl_->presented;
      impl_->swapped = false;
      if (impl_->vsyncWanted) impl_->KeepToRefresh();
      return;
    }
    impl_->presented = 1;
  }
  const bool copied = impl_->CopyDrawnPart();
  if (!copied) SDL_RenderPresent(impl_->renderer);
  impl_->swapped = !copied;
  stats_.presented = impl_->presented;
  // Vsync asked for but not to be had, or a part copied out (which waits for no refresh):
  // keep to the display's rate rather than spin.
  if (impl_->vsyncWanted && (!impl_->vsync || copied)) impl_->KeepToRefresh();
}

bool WindowedPresenter::SaveScreenshot(const std::string& path, std::string& error, const Rect* part) {
  if (stats_.frames == 0) FrameBuilder::Build(list_);
  return Presentation::SavePng(list_, path, error, part);
}

bool WindowedPresenter::SaveWindowPixels(const std::string& path, std::string& error) {
  if (!impl_->renderer || !impl_->backend) {
    error = "the window is not open";
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  // The back buffer is undefined after a present, so the last frame is drawn again first.
  impl_->backend->Draw(list_, Letterbox::Fit(static_cast<float>(w), static_cast<float>(h)));
  impl_->TakeFaults(list_);
  if (impl_->OnSurface()) {
    // Shown whole, and read back from the surface: what the window shows.
    double shown = 0;
    if (impl_->ShowOnSurface(shown, list_)) return WriteWindowSurface(impl_->window, path, error);
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok =
      shot && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  if (ok) ok = Presentation::WritePng(shot, path, error);
  if (shot) SDL_FreeSurface(shot);
  SDL_RenderPresent(impl_->renderer);
  impl_->swapped = true;
  return ok;
}

}  // namespace eng
