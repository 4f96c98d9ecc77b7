// Frame-cost figures for skeletal animation: advancing and posing many skeletons, and
// turning their poses into world-space shapes for the renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Fills a freshly reset world with count animated skeletons, staggered so that they differ in clip
// and phase. The returned pointers are to components on the objects created here.
std::vector<eng::SkeletonAnimation*> Populate(int count) {
  content::Install();
  eng::World::Reset();
  std::vector<eng::SkeletonAnimation*> out;
  const char* animations[] = {"idle", "walk", "attack"};
  for (int i = 0; i < count; ++i) {
    eng::GameObject* g = eng::GameObject::Create("demo");
    // Ten to a row: i = 23 lands at (3, 2).
    g->transform().SetLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
    auto* a = g->AddComponent<eng::SkeletonAnimation>();
    a->Initialize("demo");
    a->loop = true;
    a->SetAnimationName(animations[i % 3]);
    // Starting phases run from 0 to 0.6 s. With three clips and seven phases, the pairings repeat
    // only after 21 skeletons.
    a->Advance(0.1f * static_cast<float>(i % 7));
    out.push_back(a);
  }
  return out;
}

void BM_AdvanceAndPose(benchmark::State& state) {
  auto skeletons = Populate(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (eng::SkeletonAnimation* s : skeletons) s->Advance(1.f / 60);
  // Counting one item per skeleton per pass makes the rates of the 10, 60 and 240 runs comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceAndPose)->Arg(10)->Arg(60)->Arg(240);

void BM_CollectShapes(benchmark::State& state) {
  auto skeletons = Populate(static_cast<int>(state.range(0)));
  std::vector<eng::SkeletonShape> shapes;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later passes measure collecting rather than
    // regrowing the buffer. No skeleton is advanced inside this loop.
    shapes.clear();
    for (eng::SkeletonAnimation* s : skeletons) s->CollectShapes(shapes);
    benchmark::DoNotOptimize(shapes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectShapes)->Arg(10)->Arg(60)->Arg(240);

}  // namespace

BENCHMARK_MAIN();
