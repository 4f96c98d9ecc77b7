// The processor's rasteriser (CpuRenderDevice) alone, without a window: the loaded battle of
// render_bench (every cell holds a hero, 200 enemies, 300 bullets) and the ordinary one (the
// seed-2 autoplayer's battle at five minutes), each frame composed by the window's backend as
// the window would (still-layer cache, partial frames against the frame before) into a frame
// of the window's size. Prints the median and 90th percentile of a frame's composing, in
// milliseconds of the calling thread's processor time and of the wall clock (the bands'
// threads draw meanwhile), and the share of the window it drew. With
// --window (needs a display) the frames also go to a real window as the game's window hands
// them over: the drawn rectangles put into the window's surface and shown (or, where the
// window has no surface that fits, uploaded through SDL's renderer, copied 1:1 and
// presented), and the whole of that is timed too (wall clock).
//
//   taskset -c 3 build/release/raster_bench [--frames N] [--size WxH] [--whole-frames]
//                                            [--only loaded|ordinary] [--png DIR] [--threads N]
//                                            [--window] [--pixels one|sse2|avx2]
// --threads: how many compose a frame at once (default: the cores it may run on, at most 4).
// --pixels: the rasteriser's pixel loop (default: the widest the processor has).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/LoadedBattle.h"
#include "engine/app/Application.h"
#include "engine/app/Presenters.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/CpuRenderDevice.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Presentation.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftRaster.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

int width = 1632, height = 918;
bool whole = false;
bool window = false;
std::string png;
int threads = eng::CpuRenderDevice::DefaultThreads();
SDL_Renderer* output = nullptr;
SDL_Window* shown = nullptr;

double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Composer {
  eng::CpuRenderDevice* device = nullptr;
  std::unique_ptr<eng::SdlRenderBackend> backend;
  eng::DrawList list;
  std::vector<double> ms, shares, walls, composeWalls;
  int frames = 0;
  Composer() {
    auto d = output ? std::make_unique<eng::CpuRenderDevice>(output, threads)
                    : std::make_unique<eng::CpuRenderDevice>(width, height, threads);
    device = d.get();
    backend = std::make_unique<eng::SdlRenderBackend>(std::move(d), true);
    std::string why;
    if (shown && !device->UseWindowSurface(shown, why))
      std::fprintf(stderr, "raster_bench: through the renderer (%s)\n", why.c_str());
  }
  void Frame(bool measured) {
    eng::FrameBuilder::Build(list);
    const double t = ThreadCpuMs(), wall = WallMs();
    backend->Draw(list, eng::Letterbox::Fit(static_cast<float>(width), static_cast<float>(height)),
                  whole || frames == 0 ? 0 : 1);
    const double spent = ThreadCpuMs() - t, spentWall = WallMs() - wall;
    double share = 0;
    std::string why;
    if (device->onWindowSurface() && !device->ShowWindowSurface(share, why))
      std::fprintf(stderr, "raster_bench: the window's surface failed (%s)\n", why.c_str());
    if (output && !device->onWindowSurface()) SDL_RenderPresent(output);
    const double allWall = WallMs() - wall;
    ++frames;
    if (!measured) return;
    ms.push_back(spent);
    composeWalls.push_back(spentWall);
    walls.push_back(allWall);
    shares.push_back(backend->redrawnShare());
  }
  void Report(const char* name) {
    std::printf(
        "%-8s frames %zu  compose %.2f ms (p90 %.2f, min %.2f)  %.0f %% of the window drawn  (%zu draws, %zu "
        "triangles)\n",
        name, ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0), 100 * Percentile(shares, 0.5),
        list.commands.size(), list.triangleCount());
    std::printf("%-8s compose with %d thread%s: %.2f ms wall clock (p90 %.2f)\n", name, threads,
                threads == 1 ? "" : "s", Percentile(composeWalls, 0.5), Percentile(composeWalls, 0.9));
    if (output)
      std::printf("%-8s through the window%s: %.2f ms a frame (p90 %.2f; compose, hand over and show, wall clock)\n",
                  name, device->onWindowSurface() ? "'s surface" : "'s renderer", Percentile(walls, 0.5),
                  Percentile(walls, 0.9));
    std::fflush(stdout);
    if (png.empty()) return;
    const eng::soft::Image& f = device->frame();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(f.data()), f.width, f.height, 32,
                                                        f.width * 4, SDL_PIXELFORMAT_ARGB8888);
    std::string error;
    if (s) eng::Presentation::WritePng(s, png + "/" + name + "-cpu.png", error);
    if (s) SDL_FreeSurface(s);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int frames = 120;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
      ++i;
    else if (!std::strcmp(argv[i], "--whole-frames"))
      whole = true;
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
      only = argv[++i];
    else if (!std::strcmp(argv[i], "--window"))
      window = true;
    else if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
      png = argv[++i];
    else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
      threads = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--pixels") && i + 1 < argc) {
      const std::string loop = argv[++i];
      const auto chosen = loop == "one"    ? eng::soft::PixelLoop::One
                          : loop == "sse2" ? eng::soft::PixelLoop::Sse2
                          : loop == "avx2" ? eng::soft::PixelLoop::Avx2
                                           : eng::soft::PixelLoop::Widest;
      if (chosen == eng::soft::PixelLoop::Widest || !eng::soft::UsePixelLoop(chosen)) {
        std::fprintf(stderr, "raster_bench: no pixel loop '%s' here (one, sse2 or avx2)\n", loop.c_str());
        return 2;
      }
    } else {
      std::fprintf(
          stderr,
          "usage: raster_bench [--frames N] [--size WxH] [--whole-frames] [--only loaded|ordinary] [--png DIR] "
          "[--threads N] [--window] [--pixels one|sse2|avx2]\n");
      return 2;
    }
  }
  eng::Log::SetStderr(false);
  content::Install();
  eng::InstallPresentation();
  if (window) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // As the game's window: its surface is the display's own, never emulated through GL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      shown = SDL_CreateWindow("raster_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (shown) output = SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED);
    if (!output) {
      std::fprintf(stderr, "raster_bench: no window (%s)\n", SDL_GetError());
      return 1;
    }
  }
  if (only.empty() || only == "loaded") {
    Composer c;
    bench::LoadedBattle battle(200, 300, eng::Driver::Host{[] {
                                 eng::World::RunFrame(1.f / 60);
                                 eng::Input::EndFrame();
                                 return true;
                               }});
    for (int i = 0; i < frames + 10; ++i) {
      battle.TopUp();
      battle.Frame();
      c.Frame(i >= 10);
    }
    c.Report("loaded");
  }
  if (only.empty() || only == "ordinary") {
    Composer c;
    eng::World::Reset();
    eng::Physics2D::Reset();
    eng::Physics2D::Install();
    eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
    eng::Random::InitState(2);
    eng::SceneManager::LoadScene(0);
    constexpr double kAt = 300;
    static Composer* composer = &c;
    static int measured = 0;
    eng::Driver::Host host{[] {
      const bool open = eng::Application::StepFrame(1.f / 60);
      if (eng::SceneManager::GetActiveScene().name == "GamePlay" && eng::Time::time >= kAt)
        composer->Frame(measured++ >= 10);
      return open;
    }};
    game::AutoPlayer::Options options;
    options.maxSeconds = kAt + (frames + 10) / 60.0;
    std::ostringstream out, err;
    game::AutoPlayer::Run(host, out, err, options);
    c.Report("ordinary");
  }
  eng::World::Reset();
  if (output) SDL_DestroyRenderer(output);
  if (shown) SDL_DestroyWindow(shown);
  return 0;
}
