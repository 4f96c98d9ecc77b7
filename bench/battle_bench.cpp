// Game-logic cost of one frame of a loaded battle: every cell holds a hero, 200 enemies walk
// the rows and 300 bullets are in flight. Enemies and bullets are topped up between frames
// (outside the timing) so that the load stays the same for every measured frame. No
// presenter is attached: this is the logic budget, not drawing.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/WeaponAttackRange.h"

namespace {

const char* kHeroes[] = {"HeroCard_Tovrin_Orlune",  "HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa",
                         "HeroCard_Ambrel_Gulvane", "HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa",
                         "HeroCard_Drossel_Ismere", "HeroCard_Quillon",        "HeroCard_Stavik_Brakka"};
const char* kEnemies[] = {"Enemy_Fizzlet", "Enemy_Grindle", "Enemy_Pruddle", "Enemy_Thornvale", "Enemy_Crestmaw"};

template <class T>
int ActiveCount() {
  int n = 0;
  for (T* c : eng::World::FindAll<T>()) n += c->gameObject().activeInHierarchy();
  return n;
}

void BM_LoadedBattleFrame(benchmark::State& state) {
  eng::Log::SetStderr(false);
  content::Install();
  eng::World::Reset();
  eng::Physics2D::Reset();
  eng::Physics2D::Install();
  eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
  eng::Random::InitState(11);
  eng::Driver::Host host{[] {
    eng::World::RunFrame(1.f / 60);
    eng::Input::EndFrame();
    return true;
  }};
  std::ostringstream out;
  auto run = [&](const std::string& line) { eng::Driver::Execute(line, host, out); };
  run("scene GamePlay");
  run("frames 2");
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 9; ++col)
      run(std::string("hero ") + kHeroes[col] + " " + std::to_string(row) + " " + std::to_string(col));
  const eng::Prefab* bullet = eng::Resources::LoadPrefab("Prefabs/WeaponAttackRange/WeaponAttackRange_火铳");
  const int enemies = static_cast<int>(state.range(0)), bullets = static_cast<int>(state.range(1));
  int spawned = 0;
  auto topUp = [&] {
    for (int n = ActiveCount<game::Controller_Enemy>(); n < enemies; ++n, ++spawned) {
      std::ostringstream line;
      line << "enemy " << kEnemies[spawned % 5] << " " << spawned % 6 << " "
           << 3.5f + static_cast<float>(spawned % 40) * 0.2f;
      run(line.str());
    }
    for (int n = ActiveCount<game::WeaponAttackRange>(); bullet && n < bullets; ++n)
      game::ObjectPoolManager::Release(bullet,
                                       {eng::Random::Range(-4.f, 3.f), -2.7f + 1.02f * eng::Random::Range(0, 6), 0});
  };
  topUp();
  run("frames 10");
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    host.stepFrame();
  }
  state.counters["heroes"] = static_cast<double>(eng::GameObject::FindGameObjectsWithTag("Hero").size());
  state.counters["enemies"] = ActiveCount<game::Controller_Enemy>();
  state.counters["projectiles"] = ActiveCount<game::WeaponAttackRange>();
  eng::World::Reset();
}
// A fixed number of frames, so every run measures the same stretch of the same battle.
BENCHMARK(BM_LoadedBattleFrame)->Args({200, 300})->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
