// The window's frame time: the loaded battle (every cell holds a hero, 200 enemies, 300
// bullets) and an ordinary one (the seed-2 autoplayer's battle at five minutes), drawn in a
// real window. It needs a display; under Xvfb with Mesa it measures software GL:
//
//   Xvfb :91 -screen 0 1920x1080x24 &  DISPLAY=:91 taskset -c 3 build/release/render_bench
//
// A frame is the event pump, the logic, the drawing and the present; each is printed on its
// own (median and 90th percentile over the measured frames, in milliseconds), with the plain
// array loop of bench/battle_bench as the yardstick. Options: --frames N (default 240),
// --only loaded|ordinary, --screenshots DIR (the last frame of each battle, as the game draws
// it and as the window shows it).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FlatBattle.h"
#include "bench/LoadedBattle.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Sample {
  double pump = 0, logic = 0, render = 0, present = 0;
  double total() const { return pump + logic + render + present; }
};

// Forwards to the window only while measuring, so that the minutes of battle before an
// ordinary frame run at headless speed.
class Gate final : public eng::Presenter {
 public:
  explicit Gate(std::unique_ptr<eng::WindowedPresenter> w) : window_(std::move(w)) {}
  bool Open(std::string& error) override { return window_->Open(error); }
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
    window_->Render();
    current.render = Ms(Clock::now() - t);
  }
  void Present() override {
    if (!measuring) return;
    auto t = Clock::now();
    window_->Present();
    current.present = Ms(Clock::now() - t);
  }
  bool SaveScreenshot(const std::string& path, std::string& error, const eng::Rect* part = nullptr) override {
    return window_->SaveScreenshot(path, error, part);
  }
  bool windowed() const override { return true; }
  bool SaveWindowPixels(const std::string& path, std::string& error) { return window_->SaveWindowPixels(path, error); }
  const eng::RenderStats& stats() const { return window_->stats(); }

  bool measuring = false;
  Sample current;

 private:
  std::unique_ptr<eng::WindowedPresenter> window_;
};

Gate* gate = nullptr;
std::vector<Sample> samples;

// One frame through the application, as the game's own loop runs it (fixed 1/60 s, so the
// autoplayed battle is the same one a headless run plays).
bool StepMeasured() {
  auto t = Clock::now();
  bool open = eng::Application::StepFrame(1.f / 60);
  if (gate->measuring) {
    Sample s = gate->current;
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
      "%-8s frames %zu  frame %.2f ms (p90 %.2f)  = pump %.2f + logic %.2f + render %.2f + present %.2f"
      "   x_flat %.0f   (draws %zu, triangles %zu, texts %zu)\n",
      name, samples.size(), median, Percentile(total, 0.9), Percentile(column(&Sample::pump), 0.5),
      Percentile(column(&Sample::logic), 0.5), Percentile(column(&Sample::render), 0.5),
      Percentile(column(&Sample::present), 0.5), median * 1000 / flatUs, stats.drawCalls, stats.triangles, stats.texts);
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

void MeasureLoaded(int frames, double flatUs) {
  bench::LoadedBattle battle(200, 300, eng::Driver::Host{StepMeasured});
  samples.clear();
  gate->measuring = true;
  for (int i = 0; i < frames + 10; ++i) {
    gate->measuring = false;
    battle.TopUp();
    gate->measuring = true;
    battle.Frame();
    if (i == 9) samples.clear();  // the first frames make the textures
  }
  gate->measuring = false;
  Shoot(shots, "loaded");
  Report("loaded", flatUs);
}

void MeasureOrdinary(int frames, double flatUs) {
  eng::World::Reset();
  eng::Physics2D::Reset();
  eng::Physics2D::Install();
  eng::Random::InitState(2);
  eng::SceneManager::LoadScene(0);
  samples.clear();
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
  Shoot(shots, "ordinary");
  Report("ordinary", flatUs);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 240;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
      only = argv[++i];
    else if (!std::strcmp(argv[i], "--screenshots") && i + 1 < argc)
      shots = argv[++i];
    else {
      std::fprintf(stderr, "usage: render_bench [--frames N] [--only loaded|ordinary] [--screenshots DIR]\n");
      return 2;
    }
  }
  eng::Log::SetStderr(false);
  content::Install();
  eng::InstallPresentation();
  auto owned = std::make_unique<Gate>(std::make_unique<eng::WindowedPresenter>(false));
  std::string error;
  if (!owned->Open(error)) {
    std::fprintf(stderr, "render_bench: no window (%s); run it under a display, e.g. Xvfb\n", error.c_str());
    return 1;
  }
  gate = owned.get();
  eng::Application::SetPresenter(std::move(owned));
  eng::World::stages().render = [] { gate->Render(); };
  eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
  // Which renderer and GL the window got: the figures mean little without it.
  if (SDL_Window* w = SDL_GetWindowFromID(1))
    if (SDL_Renderer* r = SDL_GetRenderer(w)) {
      SDL_RendererInfo info;
      if (SDL_GetRendererInfo(r, &info) == 0) std::printf("renderer %s", info.name);
      using GetString = const unsigned char* (*)(unsigned);
      if (auto gl = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")); gl && SDL_GL_GetCurrentContext())
        if (const unsigned char* name = gl(0x1F01)) std::printf(" (%s)", reinterpret_cast<const char*>(name));
      std::printf("\n");
    }
  const double flatUs = FlatFrameMicros();
  std::printf("flat loop (200 enemies) %.2f us a frame\n", flatUs);
  if (only.empty() || only == "loaded") MeasureLoaded(frames, flatUs);
  if (only.empty() || only == "ordinary") MeasureOrdinary(frames, flatUs);
  eng::World::Reset();
  eng::Application::Reset();
  return 0;
}
