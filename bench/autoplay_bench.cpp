// The autoplayer's share of a headless autoplayed battle: the same run as
// `embervale --headless --seed 2 --autoplay`, with the time outside the frames split into
// reading the battle, deciding and running its commands (less the frames they run):
//
//   taskset -c 3 build/release/autoplay_bench [--seed N] [--limit S] [--runs N]
//
// Prints, for each run, those figures, the driver commands sent by name, the state hash and
// the summary line (so that a run can be checked against the game's).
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
  double wall = 0;
  game::AutoPlayer::Timings timings;
  std::string summary, hash;
  std::map<std::string, long long> commands;  // driver commands sent, by name
};

Figures RunOnce(uint64_t seed, double limit) {
  Figures f;
  eng::AppConfig config;
  config.headless = true;
  config.seed = seed;
  config.player = [&](const eng::Driver::Host& host) {
    eng::Driver::SetObserver([&](const std::vector<std::string>& words, int) { ++f.commands[words[0]]; });
    game::AutoPlayer::Options options;
    options.maxSeconds = limit;
    options.timings = &f.timings;
    std::ostringstream out, err;
    const auto t = Clock::now();
    const int status = game::AutoPlayer::Run(host, out, err, options);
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
    const game::AutoPlayer::Timings& t = f.timings;
    auto share = [&](double s) { return f.wall > 0 ? 100 * s / f.wall : 0; };
    const double autoplayer = f.wall - t.frames;
    shares.push_back(share(autoplayer));
    walls.push_back(f.wall);
    std::printf(
        "run %d: battle %.2f s wall, frames %.2f s; autoplayer %.2f s = %.1f %% (reading %.2f s = %.1f %%, deciding "
        "%.2f s = %.1f %%, its commands less their frames %.2f s = %.1f %%, the rest %.2f s); %lld decisions, "
        "%.1f us each to read and decide\n",
        r + 1, f.wall, t.frames, autoplayer, share(autoplayer), t.reading, share(t.reading), t.deciding,
        share(t.deciding), t.commands, share(t.commands), autoplayer - t.reading - t.deciding - t.commands, t.decisions,
        t.decisions ? 1e6 * (t.reading + t.deciding) / static_cast<double>(t.decisions) : 0);
    std::printf("  commands:");
    for (const auto& [name, count] : f.commands) std::printf(" %s %lld", name.c_str(), count);
    std::printf("\n  %s\n  %s\n", f.hash.c_str(), f.summary.c_str());
    std::fflush(stdout);
  }
  if (runs > 1) {
    std::sort(shares.begin(), shares.end());
    std::sort(walls.begin(), walls.end());
    std::printf("median of %d: battle %.2f s wall, autoplayer %.1f %%\n", runs, walls[walls.size() / 2],
                shares[shares.size() / 2]);
  }
  return 0;
}
