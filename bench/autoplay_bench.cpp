// The autoplayer's share of a headless autoplayed battle: the same run as
// `embervale --headless --seed 2 --autoplay`, with the frames timed apart from everything
// else the autoplayer does (reading the state, deciding, sending its lines):
//
//   taskset -c 3 build/release/autoplay_bench [--seed N] [--limit S] [--runs N]
//
// Prints, for each run, the wall time of the battle, the time in frames, the time deciding,
// the driver commands sent by name
// and its share, the state hash and the summary line (so that a run can be checked against
// the game's).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/Presenters.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/replay/StateHash.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Figures {
  double wall = 0, frames = 0;
  long long frameCount = 0;
  std::string summary, hash;
  std::map<std::string, long long> commands;  // driver commands sent, by name
};

Figures RunOnce(uint64_t seed, double limit) {
  Figures f;
  eng::AppConfig config;
  config.headless = true;
  config.seed = seed;
  config.player = [&](const eng::Driver::Host& host) {
    eng::Driver::Host timed{[&] {
      const auto t = Clock::now();
      const bool open = host.stepFrame();
      f.frames += Seconds(Clock::now() - t);
      ++f.frameCount;
      return open;
    }};
    eng::Driver::SetObserver([&](const std::vector<std::string>& words, int) { ++f.commands[words[0]]; });
    game::AutoPlayer::Options options;
    options.maxSeconds = limit;
    std::ostringstream out, err;
    const auto t = Clock::now();
    const int status = game::AutoPlayer::Run(timed, out, err, options);
    f.wall = Seconds(Clock::now() - t);
    eng::Driver::SetObserver(nullptr);
    f.summary = out.str();
    if (!f.summary.empty() && f.summary.back() == '\n') f.summary.pop_back();
    return status;
  };
  config.onFinished = [&](int status) {
    std::ostringstream h;
    h << "state hash " << game::StateHash::Current() << " after " << eng::Time::frameCount << " frames";
    f.hash = h.str();
    return status;
  };
  eng::Application::Run(config);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 2;
  double limit = 3600;
  int runs = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--limit") && i + 1 < argc)
      limit = std::max(1.0, std::atof(argv[++i]));
    else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: autoplay_bench [--seed N] [--limit S] [--runs N]\n");
      return 2;
    }
  }
  eng::Log::SetStderr(false);
  content::Install();
  eng::InstallPresentation();
  std::vector<double> shares, walls;
  for (int r = 0; r < runs; ++r) {
    const Figures f = RunOnce(seed, limit);
    const double deciding = f.wall - f.frames;
    shares.push_back(f.wall > 0 ? deciding / f.wall : 0);
    walls.push_back(f.wall);
    std::printf("run %d: battle %.2f s wall, %lld frames %.2f s (%.1f us a frame), deciding %.2f s = %.1f %%\n", r + 1,
                f.wall, f.frameCount, f.frames, f.frameCount ? f.frames * 1e6 / static_cast<double>(f.frameCount) : 0,
                deciding, 100 * shares.back());
    std::printf("  commands:");
    for (const auto& [name, count] : f.commands) std::printf(" %s %lld", name.c_str(), count);
    std::printf("\n  %s\n  %s\n", f.hash.c_str(), f.summary.c_str());
    std::fflush(stdout);
  }
  if (runs > 1) {
    std::sort(shares.begin(), shares.end());
    std::sort(walls.begin(), walls.end());
    std::printf("median of %d: battle %.2f s wall, deciding %.1f %%\n", runs, walls[walls.size() / 2],
                100 * shares[shares.size() / 2]);
  }
  return 0;
}
