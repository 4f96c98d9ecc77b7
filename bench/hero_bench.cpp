// Frame cost of a defended field: every cell of the battle scene holds a hero of one of the
// eight kinds, with enemies streaming in from the waves, measured per 1/60 s frame.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"

namespace {

const char* kKeys[] = {"HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa", "HeroCard_Ambrel_Gulvane",
                       "HeroCard_Stavik_Brakka",  "HeroCard_Tovrin_Orlune",  "HeroCard_Quillon",
                       "HeroCard_Fentrel_Umbrin", "HeroCard_Ruvvet_Pyrelle", "HeroCard_Drossel_Ismere"};

void BM_FullFieldFrame(benchmark::State& state) {
  content::Install();
  eng::World::Reset();
  eng::Physics2D::Reset();
  eng::Physics2D::Install();
  eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
  eng::Random::InitState(5);
  eng::Driver::Host host;
  host.stepFrame = [] {
    eng::World::RunFrame(1.f / 60);
    eng::Input::EndFrame();
    return true;
  };
  std::ostringstream out;
  eng::Driver::Execute("scene GamePlay", host, out);
  eng::Driver::Execute("frames 2", host, out);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < static_cast<int>(state.range(0)); ++col)
      eng::Driver::Execute(
          std::string("hero ") + kKeys[col % 9] + " " + std::to_string(row) + " " + std::to_string(col), host, out);
  eng::Driver::Execute("seconds 60", host, out);  // let the waves reach the field
  for (auto _ : state) host.stepFrame();
  state.SetItemsProcessed(state.iterations());
  eng::World::Reset();
}
BENCHMARK(BM_FullFieldFrame)->Arg(3)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
