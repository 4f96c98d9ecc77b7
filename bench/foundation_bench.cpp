// Frame-cost figures for the battle's foundation: releasing from a warm pool and handing back,
// and one minute of the real battle scene with its generator, pools and managers.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/framework/ObjectPoolManager.h"

namespace {

void BM_PoolReleaseAndHandBack(benchmark::State& state) {
  eng::World::Reset();
  eng::Log::SetStderr(false);
  // The pool is handed this local's address, so the world is reset at the end while the local
  // still exists.
  eng::Prefab shell("Shell", nullptr);
  eng::World::BeginBuild();
  auto* pm = eng::GameObject::Create("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
  pm->enemy.push_back(game::ObjectPool(&shell, static_cast<int>(state.range(0))));
  eng::World::EndBuild();
  // One frame runs before the timed loop, keeping its cost out of the figures.
  eng::World::RunFrame(1.f / 60);
  std::vector<eng::GameObject*> out(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // Every object is out before the first goes back: with Arg(16), sixteen are held at once,
    // exactly the size given to the pool.
    for (auto& o : out) o = game::ObjectPoolManager::Release(&shell, {1, 2, 0});
    for (auto* o : out) o->SetActive(false);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  eng::World::Reset();
}
BENCHMARK(BM_PoolReleaseAndHandBack)->Arg(16)->Arg(256);

void BM_BattleSceneMinute(benchmark::State& state) {
  content::Install();
  eng::Log::SetStderr(false);
  for (auto _ : state) {
    // Resetting and loading happen inside the timed loop, so each iteration's figure includes
    // them; reseeding gives each the same random start.
    eng::World::Reset();
    eng::Physics2D::Reset();
    eng::Physics2D::Install();
    eng::Random::InitState(1);
    eng::SceneManager::LoadScene("GamePlay");
    // 3600 steps of 1/60 s make 60 s of game time, so a reported 360 ms means about 0.1 ms a
    // frame.
    for (int i = 0; i < 60 * 60; ++i) eng::World::RunFrame(1.f / 60);
  }
  eng::World::Reset();
}
BENCHMARK(BM_BattleSceneMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
