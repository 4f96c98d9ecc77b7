// The window's frame time: the loaded battle (every cell holds a hero, 200 enemies, 300
// bullets) and an ordinary one (the seed-2 autoplayer's battle at five minutes), drawn in a
// real window. It needs a display; under Xvfb with Mesa it measures software GL:
//
//   Xvfb :91 -screen 0 1920x1080x24 &  DISPLAY=:91 taskset -c 3 build/release/render_bench
//
// A frame is the event pump, the logic, the drawing and the present; each is printed on its
// own (median and 90th percentile over the measured frames, in milliseconds), with the plain
// array loop of bench/battle_bench as the yardstick, and the processor time all the process's
// threads spent on a frame (cpu; software GL's included), which a busy machine inflates less. Options: --frames N
// (default 240),
// --only loaded|ordinary, --screenshots DIR (the last frame of each battle, as the game draws
// it and as the window shows it), --fill (what covers how much of the screen, and what the
// window's renderer was handed anew: triangles, pixels, 4 x 4 blocks), --no-still-cache
// (every layer drawn every frame), --whole-frames (every frame drawn whole, even where the
// window keeps its picture; the shares of the window a frame drew and its present copied out
// to the display are printed last), --plain-alpha (the shape atlas's pages blended with plain
// alpha, not premultiplied), --frame-times (each measured frame's figures, after the medians),
// --renderer auto|gpu|cpu (where the frames are composed, as the game's option),
// --no-window-surface (the processor's frames handed to the window's renderer, not shown
// through the window's surface).
// The drawing's own processor time is printed too: on a busy machine it moves least.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FlatBattle.h"
#include "bench/LoadedBattle.h"
#include "engine/app/Application.h"
#include "engine/app/Presenters.h"
#include "engine/app/WindowedPresenter.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Sample {
  double pump = 0, logic = 0, render = 0, present = 0;
  double redrawn = 1;    // share of the window drawn
  double presented = 1;  // share of the window copied out by the present
  double cpu = 0;        // processor time of all the process's threads (llvmpipe's included)
  double renderCpu = 0;  // processor time of the drawing's own thread while drawing
  size_t draws = 0, still = 0;
  double total() const { return pump + logic + render + present; }
};

// Processor time of the calling thread: what the drawing itself costs, whatever else a busy
// machine runs meanwhile.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Forwards to the window only while measuring, so that the minutes of battle before an
// ordinary frame run at headless speed.
class Gate final : public eng::Presenter {
 public:
  explicit Gate(std::unique_ptr<eng::WindowedPresenter> w) : window_(std::move(w)) {}
  bool Open(std::string& error) override { return window_->Open(error); }
  void SetStillCache(bool on) { window_->SetStillCache(on); }
  void SetPartialRedraw(bool on) { window_->SetPartialRedraw(on); }
  bool keepsPicture() const { return window_->keepsPicture(); }
  bool drawsOnProcessor() const { return window_->drawsOnProcessor(); }
  bool showsThroughSurface() const { return window_->showsThroughSurface(); }
  const std::string& rendererName() const { return window_->rendererName(); }
  bool PumpEvents() override {
    if (!measuring) return true;
    auto t = Clock::now();
    bool open = window_->PumpEvents();
    current.pump = Ms(Clock::now() - t);
    return open;
  }
  void Render() override {
    if (!measuring) return;
    auto t = Clock::now();
    const double cpu = ThreadCpuMs();
    window_->Render();
    current.render = Ms(Clock::now() - t);
    current.renderCpu = ThreadCpuMs() - cpu;
    current.redrawn = window_->stats().redrawn;
    current.draws = window_->stats().drawCalls;
    current.still = window_->stats().stillDraws;
  }
  void Present() override {
    if (!measuring) return;
    auto t = Clock::now();
    window_->Present();
    current.present = Ms(Clock::now() - t);
    current.presented = window_->stats().presented;
  }
  bool SaveScreenshot(const std::string& path, std::string& error, const eng::Rect* part = nullptr) override {
    return window_->SaveScreenshot(path, error, part);
  }
  bool windowed() const override { return true; }
  bool SaveWindowPixels(const std::string& path, std::string& error) { return window_->SaveWindowPixels(path, error); }
  const eng::RenderStats& stats() const { return window_->stats(); }
  const eng::DrawList& frame() const { return window_->frame(); }
  bool DrawnFromCache(size_t command) const { return window_->DrawnFromCache(command); }
  eng::SdlRenderBackend* backend() { return window_->backend(); }

  bool measuring = false;
  Sample current;

 private:
  std::unique_ptr<eng::WindowedPresenter> window_;
};

Gate* gate = nullptr;
bool frameTimes = false;  // --frame-times
std::vector<Sample> samples;
// The still-layer cache's compositions (all, and those in part) when a battle's frames began.
size_t buildsBefore = 0, patchesBefore = 0;
void CountCompositions() {
  eng::SdlRenderBackend* b = gate->backend();
  buildsBefore = b ? b->cacheBuilds() : 0;
  patchesBefore = b ? b->cachePatches() : 0;
}

// One frame through the application, as the game's own loop runs it (fixed 1/60 s, so the
// autoplayed battle is the same one a headless run plays).
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool StepMeasured() {
  auto t = Clock::now();
  const double cpu = CpuMs();
  bool open = eng::Application::StepFrame(1.f / 60);
  if (gate->measuring) {
    Sample s = gate->current;
    s.cpu = CpuMs() - cpu;
    s.logic = Ms(Clock::now() - t) - s.pump - s.render - s.present;
    samples.push_back(s);
    gate->current = {};
  }
  return open;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void Report(const char* name, double flatUs) {
  auto column = [&](double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(s.*field);
    return v;
  };
  std::vector<double> total;
  for (const Sample& s : samples) total.push_back(s.total());
  const double median = Percentile(total, 0.5);
  const eng::RenderStats& stats = gate->stats();
  std::printf(
      "%-8s frames %zu  frame %.2f ms (p90 %.2f)  = pump %.2f + logic %.2f + render %.2f + present %.2f  cpu %.2f"
      "   x_flat %.0f   (draws %zu, %zu of them still, triangles %zu, texts %zu; %.0f %% of the window drawn, %.0f %% "
      "presented)\n",
      name, samples.size(), median, Percentile(total, 0.9), Percentile(column(&Sample::pump), 0.5),
      Percentile(column(&Sample::logic), 0.5), Percentile(column(&Sample::render), 0.5),
      Percentile(column(&Sample::present), 0.5), Percentile(column(&Sample::cpu), 0.5), median * 1000 / flatUs,
      stats.drawCalls, stats.stillDraws, stats.triangles, stats.texts, 100 * Percentile(column(&Sample::redrawn), 0.5),
      100 * Percentile(column(&Sample::presented), 0.5));
  if (eng::SdlRenderBackend* b = gate->backend())
    std::printf(
        "%-8s still layers composed %zu times in its frames, %zu of them only where they changed; %zu frames drawn "
        "whole\n",
        name, b->cacheBuilds() - buildsBefore, b->cachePatches() - patchesBefore,
        static_cast<size_t>(
            std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return s.redrawn >= 1; })));
  std::printf("%-8s render's own thread %.2f ms a frame (median processor time; p90 %.2f)\n", name,
              Percentile(column(&Sample::renderCpu), 0.5), Percentile(column(&Sample::renderCpu), 0.9));
  if (frameTimes)
    for (size_t i = 0; i < samples.size(); ++i)
      std::printf(
          "%-8s frame %zu  total %.2f  render %.2f (own thread %.2f)  present %.2f  draws %zu (%zu still)  %.0f %% "
          "drawn\n",
          name, i, samples[i].total(), samples[i].render, samples[i].renderCpu, samples[i].present, samples[i].draws,
          samples[i].still, 100 * samples[i].redrawn);
  std::fflush(stdout);
}

// The median of nine batches of the flat loop's frames, in microseconds.
double FlatFrameMicros() {
  bench::FlatBattle flat(200, 300);
  uint64_t sum = 0;
  for (int i = 0; i < 200; ++i) sum += flat.Frame();
  std::vector<double> batches;
  for (int b = 0; b < 9; ++b) {
    auto t = Clock::now();
    for (int i = 0; i < 1000; ++i) sum += flat.Frame();
    batches.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count() / 1000);
  }
  if (sum == 42) std::puts("");
  return Percentile(batches, 0.5);
}

// The last frame as the game draws it (1920 x 1080, the software path) and as the window
// shows it, for comparing pictures before and after a change.
void Shoot(const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  std::string error;
  if (!gate->SaveScreenshot(dir + "/" + name + ".png", error) ||
      !gate->SaveWindowPixels(dir + "/" + name + "-window.png", error))
    std::fprintf(stderr, "render_bench: screenshot failed: %s\n", error.c_str());
}

std::string shots;
bool fill = false;
bool stillCache = true;
bool partialRedraw = true;
bool premultipliedPages = true;

// Which draws of the last frame cover the most of the screen, in logical pixels (each
// triangle's area, overlaps counted again): the software rasteriser's cost is mostly that.
// The window pixels whose centres lie inside the triangle (the fragments a rasteriser makes),
// for a window that shows the logical screen through box.
struct Coverage;
size_t WindowFragments(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, const eng::Rect& v, size_t* blocks = nullptr,
                       Coverage* cover = nullptr);
size_t Fragments(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, const eng::Letterbox& box) {
  return WindowFragments(box.LogicalToWindow(a), box.LogicalToWindow(b), box.LogicalToWindow(c), box.Viewport());
}

// How many times each window pixel was covered, and each 4 x 4 block touched: overdraw, and
// the blocks a rasteriser that shades whole blocks per triangle shades more than once.
struct Coverage {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels, blocks;
  Coverage(int w, int h)
      : width(w),
        height(h),
        pixels(static_cast<size_t>(w) * h),
        blocks(static_cast<size_t>((w + 3) / 4) * ((h + 3) / 4)) {}
};

// The same for a triangle in window pixels; blocks counts the 4 x 4 blocks of the window it
// touches (a software rasteriser shades whole blocks).
size_t WindowFragments(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, const eng::Rect& v, size_t* blocks,
                       Coverage* cover) {
  auto cross = [](eng::Vector2 o, eng::Vector2 p, eng::Vector2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const float area = cross(a, b, c);
  if (area == 0) return 0;
  if (area < 0) std::swap(b, c);
  const int x0 = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), static_cast<int>(v.x));
  const int x1 = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), static_cast<int>(v.xMax()));
  const int y0 = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), static_cast<int>(v.y));
  const int y1 = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), static_cast<int>(v.yMax()));
  size_t n = 0;
  std::vector<uint8_t> touched;
  const int bx0 = x0 / 4, by0 = y0 / 4, bw = std::max(0, (x1 + 3) / 4 - bx0), bh = std::max(0, (y1 + 3) / 4 - by0);
  if (blocks) touched.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const eng::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
        ++n;
        if (blocks) touched[static_cast<size_t>(y / 4 - by0) * bw + (x / 4 - bx0)] = 1;
        if (cover && x >= 0 && y >= 0 && x < cover->width && y < cover->height)
          ++cover->pixels[static_cast<size_t>(y) * cover->width + x];
      }
    }
  if (blocks) *blocks += static_cast<size_t>(std::count(touched.begin(), touched.end(), 1));
  if (cover && blocks)
    for (int j = 0; j < bh; ++j)
      for (int i = 0; i < bw; ++i)
        if (touched[static_cast<size_t>(j) * bw + i] && bx0 + i < (cover->width + 3) / 4 &&
            by0 + j < (cover->height + 3) / 4 && bx0 + i >= 0 && by0 + j >= 0)
          ++cover->blocks[static_cast<size_t>(by0 + j) * ((cover->width + 3) / 4) + bx0 + i];
  return n;
}

void PrintFill(const char* name) {
  if (!fill) return;
  const eng::DrawList& list = gate->frame();
  int ww = 0, wh = 0;
  if (SDL_Window* w = SDL_GetWindowFromID(1)) SDL_GetWindowSize(w, &ww, &wh);
  const eng::Letterbox box = eng::Letterbox::Fit(static_cast<float>(ww), static_cast<float>(wh));
  struct Row {
    std::string what;
    double area = 0, seen = 0;
    size_t draws = 0, triangles = 0, fragments = 0;
  };
  size_t fresh = 0, freshTextured = 0;
  std::vector<Row> rows;
  double total = 0;
  // The draws the still-layer cache holds are copied in one go; the rest are filled anew.
  for (size_t n = 0; n < list.commands.size(); ++n) {
    const eng::DrawCommand& c = list.commands[n];
    if (c.kind != eng::DrawCommand::Kind::Triangles) continue;
    double area = 0, seen = 0;
    size_t fragments = 0;
    for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
      const uint32_t* idx = list.indices.data() + c.firstIndex + i;
      eng::Vector2 a = list.vertices[idx[0]].position, b = list.vertices[idx[1]].position,
                   d = list.vertices[idx[2]].position;
      const double tri = std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
      area += tri;
      fragments += Fragments(a, b, d, box);
      // The share of the triangle's texels that are not fully transparent (over its uv box).
      double share = 1;
      if (const eng::Sprite* t = c.texture) {
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (int k = 0; k < 3; ++k) {
          const eng::Vector2 uv = list.vertices[idx[k]].uv;
          u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x), v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
        }
        const int x0 = std::clamp(static_cast<int>(u0 * t->width), 0, t->width - 1);
        const int x1 = std::clamp(static_cast<int>(u1 * t->width), x0 + 1, t->width);
        const int y0 = std::clamp(static_cast<int>(v0 * t->height), 0, t->height - 1);
        const int y1 = std::clamp(static_cast<int>(v1 * t->height), y0 + 1, t->height);
        size_t lit = 0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) lit += (t->pixels[static_cast<size_t>(y) * t->width + x] >> 24) != 0;
        share = static_cast<double>(lit) / ((x1 - x0) * (y1 - y0));
      }
      seen += tri * share;
    }
    std::string what = c.texture ? c.texture->name + " (" + std::to_string(c.texture->width) + "x" +
                                       std::to_string(c.texture->height) + (c.silhouette ? ", silhouette)" : ")")
                                 : std::string("plain colour");
    if (gate->DrawnFromCache(n))
      what = "(still) " + what;
    else
      fresh += fragments, freshTextured += c.texture ? fragments : 0;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.what == what; });
    if (it == rows.end()) it = rows.insert(rows.end(), Row{what});
    it->area += area;
    it->seen += seen;
    it->draws += 1;
    it->triangles += c.indexCount / 3;
    it->fragments += fragments;
    total += area;
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.area > b.area; });
  // What the window's renderer was handed for the draws made anew (atlas shapes as their
  // outlines): the software rasteriser's work.
  if (eng::SdlRenderBackend* backend = gate->backend()) {
    const std::vector<float>& xy = backend->recorded();
    size_t pixels = 0, blocks = 0;
    Coverage cover(ww, wh);
    for (size_t i = 0; i + 5 < xy.size(); i += 6)
      pixels += WindowFragments({xy[i], xy[i + 1]}, {xy[i + 2], xy[i + 3]}, {xy[i + 4], xy[i + 5]}, box.Viewport(),
                                &blocks, &cover);
    std::printf("%s: handed to the renderer anew: %zu triangles, %zu window pixels, %zu blocks of 4x4\n", name,
                xy.size() / 6, pixels, blocks);
    auto spread = [](const std::vector<uint16_t>& v) {
      size_t once = 0, more = 0;
      for (uint16_t k : v) once += k > 0, more += k > 1;
      return std::pair{once, more};
    };
    const auto [px1, px2] = spread(cover.pixels);
    const auto [bl1, bl2] = spread(cover.blocks);
    std::printf(
        "%s: of them distinct: %zu pixels (%zu covered twice or more), %zu blocks (%zu touched twice or more)\n", name,
        px1, px2, bl1, bl2);
  }
  constexpr double kScreen = 1920.0 * 1080.0;
  std::printf(
      "%s: %.2f screens of triangles (%zu texts); drawn anew %zu window pixels (%zu of them textured) in a %dx%d "
      "window\n",
      name, total / kScreen, list.texts.size(), fresh, freshTextured, ww, wh);
  for (size_t i = 0; i < rows.size() && i < 25; ++i)
    std::printf(
        "  %6.3f screens (%3.0f %% of it over texels not clear) %8zu window px  %4zu draws %6zu triangles  %s\n",
        rows[i].area / kScreen, 100 * rows[i].seen / std::max(1.0, rows[i].area), rows[i].fragments, rows[i].draws,
        rows[i].triangles, rows[i].what.c_str());
}

void MeasureLoaded(int frames, double flatUs) {
  bench::LoadedBattle battle(200, 300, eng::Driver::Host{StepMeasured});
  if (gate->backend()) gate->backend()->SetRecording(fill);
  samples.clear();
  CountCompositions();
  gate->measuring = true;
  for (int i = 0; i < frames + 10; ++i) {
    gate->measuring = false;
    battle.TopUp();
    gate->measuring = true;
    battle.Frame();
    if (i == 9) samples.clear();  // the first frames make the textures
  }
  gate->measuring = false;
  PrintFill("loaded");
  Shoot(shots, "loaded");
  Report("loaded", flatUs);
}

void MeasureOrdinary(int frames, double flatUs) {
  if (gate->backend()) gate->backend()->SetRecording(fill);
  eng::World::Reset();
  eng::Physics2D::Reset();
  eng::Physics2D::Install();
  eng::Random::InitState(2);
  eng::SceneManager::LoadScene(0);
  samples.clear();
  CountCompositions();
  constexpr double kAt = 300;  // five minutes into the battle
  eng::Driver::Host host{[] {
    // Game time since start (the second on the menu included), once the battle is on.
    gate->measuring = eng::SceneManager::GetActiveScene().name == "GamePlay" && eng::Time::time >= kAt;
    return StepMeasured();
  }};
  game::AutoPlayer::Options options;
  options.maxSeconds = kAt + (frames + 10) / 60.0;
  std::ostringstream out, err;
  game::AutoPlayer::Run(host, out, err, options);
  if (!err.str().empty()) std::fprintf(stderr, "%s", err.str().c_str());
  gate->measuring = false;
  std::printf("ordinary battle: %d heroes, %d enemies on the field\n",
              static_cast<int>(eng::GameObject::FindGameObjectsWithTag("Hero").size()),
              bench::ActiveCount<game::Controller_Enemy>());
  if (samples.size() > 10) samples.erase(samples.begin(), samples.begin() + 10);
  PrintFill("ordinary");
  Shoot(shots, "ordinary");
  Report("ordinary", flatUs);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 240;
  std::string only;
  eng::RenderPath path = eng::RenderPath::Auto;
  bool windowSurface = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
      only = argv[++i];
    else if (!std::strcmp(argv[i], "--screenshots") && i + 1 < argc)
      shots = argv[++i];
    else if (!std::strcmp(argv[i], "--fill"))
      fill = true;
    else if (!std::strcmp(argv[i], "--no-still-cache"))
      stillCache = false;
    else if (!std::strcmp(argv[i], "--plain-alpha"))
      premultipliedPages = false;
    else if (!std::strcmp(argv[i], "--whole-frames"))
      partialRedraw = false;
    else if (!std::strcmp(argv[i], "--frame-times"))
      frameTimes = true;
    else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc && eng::ParseRenderPath(argv[i + 1], path))
      ++i;
    else if (!std::strcmp(argv[i], "--no-window-surface"))
      windowSurface = false;
    else {
      std::fprintf(stderr,
                   "usage: render_bench [--frames N] [--only loaded|ordinary] [--screenshots DIR] [--fill] "
                   "[--no-still-cache] [--whole-frames] [--plain-alpha] [--frame-times] [--renderer auto|gpu|cpu] "
                   "[--no-window-surface]\n");
      return 2;
    }
  }
  eng::Log::SetStderr(false);
  content::Install();
  eng::InstallPresentation();
  auto window = std::make_unique<eng::WindowedPresenter>(false, path);
  window->SetWindowSurface(windowSurface);
  auto owned = std::make_unique<Gate>(std::move(window));
  std::string error;
  if (!owned->Open(error)) {
    std::fprintf(stderr, "render_bench: no window (%s); run it under a display, e.g. Xvfb\n", error.c_str());
    return 1;
  }
  gate = owned.get();
  gate->SetStillCache(stillCache);
  gate->SetPartialRedraw(partialRedraw);
  if (gate->backend()) gate->backend()->SetPremultipliedPages(premultipliedPages);
  // Alone on a virtual display the window still may be told it lost the focus, and the game
  // would pause: the frames measured would be a paused battle's.
  SDL_SetEventFilter(
      [](void*, SDL_Event* e) {
        return e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
      },
      nullptr);
  eng::Application::SetPresenter(std::move(owned));
  eng::World::stages().render = [] { gate->Render(); };
  eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
  // Which path composed the frames, and which renderer and GL the window got: the figures
  // mean little without it.
  std::printf("renderer %s, through %s%s%s\n", gate->drawsOnProcessor() ? "cpu" : "gpu", gate->rendererName().c_str(),
              gate->showsThroughSurface() ? "; shown through the window's surface" : "",
              gate->keepsPicture() ? "; keeps its picture across presents" : "");
  const double flatUs = FlatFrameMicros();
  std::printf("flat loop (200 enemies) %.2f us a frame\n", flatUs);
  if (only.empty() || only == "loaded") MeasureLoaded(frames, flatUs);
  if (only.empty() || only == "ordinary") MeasureOrdinary(frames, flatUs);
  eng::World::Reset();
  eng::Application::Reset();
  return 0;
}
