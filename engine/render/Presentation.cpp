#include "engine/render/Presentation.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/FileOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugViews.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr int kW = static_cast<int>(Camera::kLogicalWidth);
constexpr int kH = static_cast<int>(Camera::kLogicalHeight);

// The offscreen target for PNGs: a software renderer over a plain surface, so it works
// with no window and no display. Made on first use and kept.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlRenderBackend* backend = nullptr;
};
Offscreen& Off() {
  static Offscreen o;
  return o;
}

bool OpenOffscreen(std::string& error) {
  Offscreen& o = Off();
  if (o.backend) return true;
  o.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!o.surface) {
    error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return false;
  }
  o.renderer = SDL_CreateSoftwareRenderer(o.surface);
  if (!o.renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(o.surface);
    o.surface = nullptr;
    return false;
  }
  o.backend = new SdlRenderBackend(o.renderer);
  return true;
}

// A growing in-memory stream for IMG_SavePNG_RW: the PNG is made in memory and written to
// its file with checks that SDL's own file writing leaves out (it reports success on a
// short write).
struct MemoryStream {
  std::string bytes;
  size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes.size());
}
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(m->position)
                                              : static_cast<Sint64>(m->bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start of the picture");
  m->position = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(m->position);
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  const size_t n = size * count;
  if (m->position + n > m->bytes.size()) m->bytes.resize(m->position + n);
  std::memcpy(m->bytes.data() + m->position, data, n);
  m->position += n;
  return count;
}
int StreamClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// The surface as a PNG file, written safely (see WriteFileAtomically).
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "screenshot needs a file name";
    return false;
  }
  MemoryStream png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->size = StreamSize;
  rw->seek = StreamSeek;
  rw->read = StreamRead;
  rw->write = StreamWrite;
  rw->close = StreamClose;
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = std::string("cannot make the picture: ") + IMG_GetError();
    return false;
  }
  return WriteFileAtomically(path, png.bytes, error);
}

const DrawList& EmptyList() {
  static DrawList empty;
  return empty;
}

// Frame timing for the F3 view.
struct Clock {
  uint64_t last = 0;
  float Tick() {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = last ? static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()) : 1.f / 60;
    last = now;
    return dt;
  }
};

}  // namespace

const DrawList& Presentation::lastFrame() {
  Presenter* p = Application::presenter();
  if (auto* h = dynamic_cast<HeadlessPresenter*>(p)) return h->frame();
  if (auto* w = dynamic_cast<WindowedPresenter*>(p)) return w->frame();
  return EmptyList();
}

const RenderStats& Presentation::stats() {
  static RenderStats none;
  Presenter* p = Application::presenter();
  if (auto* h = dynamic_cast<HeadlessPresenter*>(p)) return h->stats();
  if (auto* w = dynamic_cast<WindowedPresenter*>(p)) return w->stats();
  return none;
}

Letterbox Presentation::letterbox() {
  if (auto* w = dynamic_cast<WindowedPresenter*>(Application::presenter())) return w->InputLetterbox();
  return Letterbox::Fit(Camera::kLogicalWidth, Camera::kLogicalHeight);
}

bool Presentation::SavePng(const DrawList& list, const std::string& path, std::string& error, const Rect* part) {
  if (path.empty()) {
    error = "screenshot needs a file name";
    return false;
  }
  SDL_Rect cut{0, 0, kW, kH};
  if (part) {
    cut = {static_cast<int>(std::lround(part->x)), static_cast<int>(std::lround(part->y)),
           static_cast<int>(std::lround(part->width)), static_cast<int>(std::lround(part->height))};
    if (cut.w <= 0 || cut.h <= 0 || cut.x < 0 || cut.y < 0 || cut.x + cut.w > kW || cut.y + cut.h > kH) {
      error = "the part to write must lie on the 1920 x 1080 screen";
      return false;
    }
  }
  if (!OpenOffscreen(error)) return false;
  Offscreen& o = Off();
  o.backend->Draw(list, Letterbox::Fit(Camera::kLogicalWidth, Camera::kLogicalHeight));
  SDL_RenderFlush(o.renderer);
  if (!part) return WritePng(o.surface, path, error);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out || SDL_SetSurfaceBlendMode(o.surface, SDL_BLENDMODE_NONE) != 0 ||
      SDL_BlitSurface(o.surface, &cut, out, nullptr) != 0) {
    error = std::string("cannot cut the part out: ") + SDL_GetError();
    if (out) SDL_FreeSurface(out);
    return false;
  }
  bool ok = WritePng(out, path, error);
  SDL_FreeSurface(out);
  return ok;
}

bool Presentation::SaveScenePng(const std::string& path, std::string& error, const Rect* part) {
  DrawList list;
  FrameBuilder::Build(list);
  return SavePng(list, path, error, part);
}

void Presentation::Shutdown() {
  Offscreen& o = Off();
  delete o.backend;
  if (o.renderer) SDL_DestroyRenderer(o.renderer);
  if (o.surface) SDL_FreeSurface(o.surface);
  o = Offscreen{};
}

bool HeadlessPresenter::Open(std::string&) { return true; }

void HeadlessPresenter::Render() {
  ++frames_;
  dirty_ = true;
}

void HeadlessPresenter::Flush() const {
  if (!dirty_) return;
  dirty_ = false;
  FrameBuilder::Build(list_);
  backend_.Draw(list_);
}

const DrawList& HeadlessPresenter::frame() const {
  Flush();
  return list_;
}

const RenderStats& HeadlessPresenter::stats() const {
  Flush();
  stats_ = backend_.stats();
  stats_.frames = frames_;
  return stats_;
}

bool HeadlessPresenter::SaveScreenshot(const std::string& path, std::string& error, const Rect* part) {
  // Before the first frame there is nothing drawn yet; draw the scene as it stands.
  if (frames_ == 0) FrameBuilder::Build(list_);
  Flush();
  return Presentation::SavePng(list_, path, error, part);
}

struct WindowedPresenter::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderBackend> backend;
  bool vsyncWanted = true;
  bool vsync = false;
  bool videoStarted = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  Clock clock;
  uint64_t lastPresent = 0;
};

bool WindowedPresenter::TogglesFullscreen(int key, int modifiers) {
  if (key == SDLK_F11) return true;
  // Alt+Enter, as on most desktop games; Enter alone is the game's own key.
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

WindowedPresenter::WindowedPresenter(bool vsync) : impl_(std::make_unique<Impl>()) { impl_->vsyncWanted = vsync; }

WindowedPresenter::~WindowedPresenter() {
  impl_->backend.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowedPresenter::Open(std::string& error) {
  // Touch arrives as fingers only, and the mouse never pretends to be a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, impl_->vsyncWanted ? "1" : "0");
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
  impl_->backend = std::make_unique<SdlRenderBackend>(impl_->renderer);
  return true;
}

Letterbox WindowedPresenter::InputLetterbox() const {
  int w = kW, h = kH;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

bool WindowedPresenter::PumpEvents() {
  SDL_Event e;
  bool open = true;
  const Letterbox box = InputLetterbox();
  auto pointer = [&](float x, float y) { Input::SetPointer(box.WindowToLogical({x, y})); };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Input::LoseFocus();
          // A button held while the window lost the focus would never see its release.
          Input::SetButton(Input::kLeft, false);
          Input::SetButton(Input::kRight, false);
          impl_->fingerDown = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          pointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT    ? Input::kLeft
                     : e.button.button == SDL_BUTTON_RIGHT ? Input::kRight
                                                           : -1;
        pointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (button >= 0) Input::SetButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down acts as the left button until it lifts.
        if (e.type == SDL_FINGERDOWN && !impl_->fingerDown) {
          impl_->finger = e.tfinger.fingerId;
          impl_->fingerDown = true;
        } else if (!impl_->fingerDown || e.tfinger.fingerId != impl_->finger) {
          break;
        }
        pointer(e.tfinger.x * box.windowWidth, e.tfinger.y * box.windowHeight);
        if (e.type == SDL_FINGERDOWN) Input::SetButton(Input::kLeft, true);
        if (e.type == SDL_FINGERUP) {
          Input::SetButton(Input::kLeft, false);
          impl_->fingerDown = false;
        }
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (TogglesFullscreen(e.key.keysym.sym, e.key.keysym.mod)) {
          bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          if (e.key.keysym.sym == SDLK_F11) Input::PressKey(KeyCode::F11);
          break;
        }
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
            Input::PressKey(KeyCode::Escape);
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            Input::PressKey(KeyCode::Return);
            break;
          case SDLK_F1:
            DebugViews::Toggle(DebugViews::View::Colliders);
            Input::PressKey(KeyCode::F1);
            break;
          case SDLK_F2:
            DebugViews::Toggle(DebugViews::View::Grid);
            Input::PressKey(KeyCode::F2);
            break;
          case SDLK_F3:
            DebugViews::Toggle(DebugViews::View::Timings);
            Input::PressKey(KeyCode::F3);
            break;
          case SDLK_SPACE:
            Input::PressKey(KeyCode::Space);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return open;
}

void WindowedPresenter::Render() {
  FrameBuilder::Build(list_);
  if (!impl_->backend) return;
  int w = kW, h = kH;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  impl_->backend->Draw(list_, Letterbox::Fit(static_cast<float>(w), static_cast<float>(h)));
  ++stats_.frames;
  stats_.drawCalls = list_.commands.size();
  stats_.triangles = list_.triangleCount();
  stats_.texts = list_.texts.size();
  stats_.totalDrawCalls += list_.commands.size();
  DebugViews::RecordFrame(impl_->clock.Tick(), stats_.drawCalls, stats_.triangles);
}

void WindowedPresenter::Present() {
  if (!impl_->renderer) return;
  SDL_RenderPresent(impl_->renderer);
  if (impl_->vsyncWanted && !impl_->vsync) {
    // Vsync asked for but not to be had: keep to about 60 frames a second rather than spin.
    uint64_t now = SDL_GetTicks64();
    if (impl_->lastPresent && now - impl_->lastPresent < 16)
      SDL_Delay(static_cast<Uint32>(16 - (now - impl_->lastPresent)));
    impl_->lastPresent = SDL_GetTicks64();
  }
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
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok =
      shot && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  if (ok) ok = WritePng(shot, path, error);
  if (shot) SDL_FreeSurface(shot);
  SDL_RenderPresent(impl_->renderer);
  return ok;
}

namespace {

std::string Arity(const std::vector<std::string>& a, size_t n, const char* usage) {
  return a.size() == n ? std::string() : std::string("expected: ") + usage;
}

// The named active UI element (under a canvas), else the named active scene object.
GameObject* FindTarget(const std::string& name, bool& isUi) {
  GameObject* plain = nullptr;
  for (GameObject* g : World::AllObjects()) {
    if (g->name != name || !g->activeInHierarchy() || g->IsDestroyed()) continue;
    auto* rt = g->GetComponent<RectTransform>();
    if (rt && rt->canvas()) {
      isUi = true;
      return g;
    }
    if (!plain) plain = g;
  }
  isUi = false;
  return plain;
}

std::string PointAt(const std::string& name, Vector2& screen) {
  Canvas::LayoutAll();
  bool isUi = false;
  GameObject* g = FindTarget(name, isUi);
  if (!g) {
    if (auto e = Driver::SceneNotLoadedYet(); !e.empty()) return e;
    return "no active UI element or scene object named '" + name + "'";
  }
  if (isUi) {
    auto* rt = g->GetComponent<RectTransform>();
    Rect r = rt->ScreenRect();
    if (r.width <= 0 && r.height <= 0) {
      Canvas* c = rt->canvas();
      r = {c->CanvasToScreen(c->WorldToCanvas(g->transform().position())).x,
           c->CanvasToScreen(c->WorldToCanvas(g->transform().position())).y, 0, 0};
    }
    screen = r.Center();
  } else {
    Camera* cam = Camera::main();
    if (!cam) return "no camera in the scene to find '" + name + "' on the screen";
    Vector3 world = g->transform().position();
    if (auto* box = g->GetComponent<BoxCollider2D>(); box && box->enabled()) {
      Vector2 c = box->WorldBounds().Center();
      world = {c.x, c.y, world.z};
    } else if (auto* sr = g->GetComponent<SpriteRenderer>(); sr && sr->sprite) {
      Vector2 c = sr->bounds().Center();
      world = {c.x, c.y, world.z};
    }
    screen = Vector2(cam->WorldToScreenPoint(world));
  }
  if (screen.x < 0 || screen.y < 0 || screen.x > Camera::kLogicalWidth || screen.y > Camera::kLogicalHeight)
    return "'" + name + "' is off the screen";
  return {};
}

// The screen rectangle (x/y top-left) around everything drawn in the world for an object and
// its children: sprites and posed skeletons. False when nothing of it is drawn.
bool DrawnScreenRect(const GameObject& g, Rect& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
  auto add = [&](Vector2 world) {
    Vector3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  for (SpriteRenderer* r : g.GetComponentsInChildren<SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite) continue;
    Rect b = r->bounds();
    add({b.x, b.y});
    add({b.xMax(), b.yMax()});
  }
  std::vector<SkeletonShape> shapes;
  for (SkeletonAnimation* sk : g.GetComponentsInChildren<SkeletonAnimation>())
    if (sk->enabled()) sk->CollectShapes(shapes);
  for (const SkeletonShape& shape : shapes)
    for (Vector2 p : shape.triangles) add(p);
  if (!(x1 > x0 && y1 > y0)) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

std::string Step() {
  if (!Application::StepFrame(1.f / 60.f)) return "the game has quit";
  return {};
}

void RegisterCommands() {
  Driver::RegisterCommand("screenshot", "screenshot FILE [X Y W H]", [](const std::vector<std::string>& a) {
    const char* usage = "screenshot FILE [X Y W H]";
    if (a.size() != 1 && a.size() != 5) return std::string("expected: ") + usage;
    Rect part;
    if (a.size() == 5 && !(Driver::ParseFloat(a[1], part.x) && Driver::ParseFloat(a[2], part.y) &&
                           Driver::ParseFloat(a[3], part.width) && Driver::ParseFloat(a[4], part.height)))
      return std::string("screenshot wants four numbers after the file: X Y W H in screen pixels");
    const Rect* cut = a.size() == 5 ? &part : nullptr;
    std::string error;
    Presenter* p = Application::presenter();
    bool ok = p ? p->SaveScreenshot(a[0], error, cut) : Presentation::SaveScenePng(a[0], error, cut);
    return ok ? std::string() : "screenshot failed: " + error;
  });
  Driver::RegisterCommand("portrait", "portrait FILE NAME [MARGIN [ZOOM]]", [](const std::vector<std::string>& a) {
    if (a.size() < 2 || a.size() > 4) return std::string("expected: portrait FILE NAME [MARGIN [ZOOM]]");
    float margin = 24, zoom = 1;
    if (a.size() >= 3 && (!Driver::ParseFloat(a[2], margin) || margin < 0 || margin > 500))
      return std::string("portrait wants a margin of 0 to 500 screen pixels");
    if (a.size() == 4 && (!Driver::ParseFloat(a[3], zoom) || zoom < 1 || zoom > 4))
      return std::string("portrait wants a zoom of 1 to 4");
    // The first object of that name drawn in the world (a card of the same name in the card
    // bar is not the hero).
    GameObject* target = nullptr;
    bool any = false;
    Rect r;
    for (GameObject* g : World::AllObjects()) {
      if (g->name != a[1] || !g->activeInHierarchy() || g->IsDestroyed()) continue;
      any = true;
      if (DrawnScreenRect(*g, r)) {
        target = g;
        break;
      }
    }
    if (!any) return "no active scene object named '" + a[1] + "'";
    if (!target) return "nothing of '" + a[1] + "' is drawn in the world";
    Camera* cam = Camera::main();
    // Zoomed, the camera looks at the object's middle with a narrower view for this picture
    // only; nothing of the game sees the change.
    Vector3 oldPosition = cam->transform().position();
    float oldSize = cam->orthographicSize;
    if (zoom > 1) {
      Vector3 middle = cam->ScreenToWorldPoint({r.Center().x, r.Center().y, 10});
      cam->transform().SetPosition({middle.x, middle.y, oldPosition.z});
      cam->orthographicSize = oldSize / zoom;
      DrawnScreenRect(*target, r);
    }
    float x0 = std::max(0.f, std::floor(r.x - margin)), y0 = std::max(0.f, std::floor(r.y - margin));
    float x1 = std::min(static_cast<float>(kW), std::ceil(r.xMax() + margin));
    float y1 = std::min(static_cast<float>(kH), std::ceil(r.yMax() + margin));
    std::string error;
    bool ok = false;
    if (x1 <= x0 || y1 <= y0) {
      error = "'" + a[1] + "' is off the screen";
    } else {
      Rect part{x0, y0, x1 - x0, y1 - y0};
      if (zoom > 1) {
        ok = Presentation::SaveScenePng(a[0], error, &part);
      } else {
        Presenter* p = Application::presenter();
        ok = p ? p->SaveScreenshot(a[0], error, &part) : Presentation::SaveScenePng(a[0], error, &part);
      }
    }
    cam->transform().SetPosition(oldPosition);
    cam->orthographicSize = oldSize;
    return ok ? std::string() : "portrait failed: " + error;
  });
  Driver::RegisterCommand("screenshot-window", "screenshot-window FILE", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, "screenshot-window FILE"); !e.empty()) return e;
    auto* w = dynamic_cast<WindowedPresenter*>(Application::presenter());
    if (!w) return std::string("screenshot-window needs a window (this run has none)");
    std::string error;
    return w->SaveWindowPixels(a[0], error) ? std::string() : "screenshot-window failed: " + error;
  });
  Driver::RegisterCommand("pointer-screen", "pointer-screen X Y", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 2, "pointer-screen X Y"); !e.empty()) return e;
    float x = 0, y = 0;
    if (!Driver::ParseFloat(a[0], x) || !Driver::ParseFloat(a[1], y))
      return std::string("pointer-screen wants two numbers");
    // Window pixels: in a window they go through its letterbox; headless, the window is
    // the 1920 x 1080 screen itself.
    Letterbox box = Presentation::letterbox();
    if (x < 0 || y < 0 || x > box.windowWidth || y > box.windowHeight || !box.ContainsWindowPoint({x, y}))
      return "pointer-screen wants a point of the " + std::to_string(static_cast<int>(box.windowWidth)) + " x " +
             std::to_string(static_cast<int>(box.windowHeight)) + " window's picture";
    Input::SetPointer(box.WindowToLogical({x, y}));
    return std::string();
  });
  Driver::RegisterCommand("hover", "hover NAME", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, "hover NAME"); !e.empty()) return e;
    Vector2 p;
    if (auto e = PointAt(a[0], p); !e.empty()) return e;
    Input::SetPointer(p);
    return std::string();
  });
  Driver::RegisterCommand("click", "click NAME", [](const std::vector<std::string>& a) {
    if (auto e = Arity(a, 1, "click NAME"); !e.empty()) return e;
    Vector2 p;
    if (auto e = PointAt(a[0], p); !e.empty()) return e;
    // One frame each for arriving, pressing and releasing, so the UI sees every edge.
    Input::SetPointer(p);
    if (auto e = Step(); !e.empty()) return e;
    Input::SetButton(Input::kLeft, true);
    if (auto e = Step(); !e.empty()) return e;
    Input::SetButton(Input::kLeft, false);
    return Step();
  });
  Driver::RegisterCommand("debug-view", "debug-view colliders|grid|timings on|off",
                          [](const std::vector<std::string>& a) {
                            if (auto e = Arity(a, 2, "debug-view colliders|grid|timings on|off"); !e.empty()) return e;
                            DebugViews::View v;
                            if (!DebugViews::Parse(a[0], v)) return "unknown debug view '" + a[0] + "'";
                            if (a[1] != "on" && a[1] != "off") return std::string("debug-view wants on or off");
                            DebugViews::Set(v, a[1] == "on");
                            return std::string();
                          });
  Driver::AddDumpSection("render", [] {
    const RenderStats& s = Presentation::stats();
    return nlohmann::json{
        {"frames", s.frames}, {"drawCalls", s.drawCalls}, {"triangles", s.triangles}, {"texts", s.texts}};
  });
}

}  // namespace

void InstallPresentation() {
  PresenterFactory f;
  f.headless = +[]() -> std::unique_ptr<Presenter> { return std::make_unique<HeadlessPresenter>(); };
  f.windowed =
      +[]() -> std::unique_ptr<Presenter> { return std::make_unique<WindowedPresenter>(Application::vsync()); };
  Application::SetPresenterFactory(f);
  EventSystem::Install();
  RegisterCommands();
}

}  // namespace eng
