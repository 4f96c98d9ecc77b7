// Game-logic cost of one frame of a loaded battle: every cell holds a hero, 50, 200 or 800
// enemies walk the rows and 300 bullets are in flight. Enemies and bullets are topped up
// between frames (outside the timing) so that the load stays the same for every measured
// frame. No presenter is attached: this is the logic budget, not drawing.
//
// Each run also times the same rules in plain arrays (FlatBattle.h) on the same core, right
// after, and prints `flat_us` and `x_flat`, the frame as a multiple of it, together with
// `us_per_enemy`: on a shared machine those ratios are what stays comparable.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/FlatBattle.h"
#include "bench/LoadedBattle.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// The flat loop's mean frame over many frames, in microseconds.
double FlatFrameMicros(int enemies, int bullets) {
  bench::FlatBattle flat(enemies, bullets);
  uint64_t sum = 0;
  for (int i = 0; i < 200; ++i) sum += flat.Frame();  // warm
  const int frames = 3000;
  auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) sum += flat.Frame();
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
  benchmark::DoNotOptimize(sum);
  return us / frames;
}

void BM_LoadedBattleFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0)), bullets = static_cast<int>(state.range(1));
  bench::LoadedBattle battle(enemies, bullets, eng::Driver::Host{[] {
                               eng::World::RunFrame(1.f / 60);
                               eng::Input::EndFrame();
                               return true;
                             }});
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.TopUp();
    state.ResumeTiming();
    auto began = std::chrono::steady_clock::now();
    battle.Frame();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
  }
  const double frameUs = total / static_cast<double>(state.iterations());
  const double flatUs = FlatFrameMicros(enemies, bullets);
  state.counters["heroes"] = static_cast<double>(eng::GameObject::FindGameObjectsWithTag("Hero").size());
  state.counters["enemies"] = bench::ActiveCount<game::Controller_Enemy>();
  state.counters["projectiles"] = bench::ActiveCount<game::WeaponAttackRange>();
  state.counters["us_per_enemy"] = frameUs / enemies;
  state.counters["flat_us"] = flatUs;
  state.counters["x_flat"] = frameUs / flatUs;
}
// A fixed number of frames, so every run measures the same stretch of the same battle.
BENCHMARK(BM_LoadedBattleFrame)
    ->Args({50, 300})
    ->Args({200, 300})
    ->Args({800, 300})
    ->Iterations(600)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

void BM_FlatBattleFrame(benchmark::State& state) {
  bench::FlatBattle flat(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(flat.Frame());
}
BENCHMARK(BM_FlatBattleFrame)->Args({50, 300})->Args({200, 300})->Args({800, 300})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
