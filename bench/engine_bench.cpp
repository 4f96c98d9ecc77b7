// Frame-cost figures for the engine core: a physics step with many moving colliders and one
// Update pass over many components.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace {

// Moves its object along a lane, wrapping round, so that contacts keep changing.
class Walker : public eng::Component {
 public:
  float speed = 1;
  int touches = 0;
  void FixedUpdate() override {
    auto& t = transform();
    eng::Vector3 p = t.localPosition;
    p.x -= speed * eng::Time::fixedDeltaTime;
    if (p.x < -50) p.x += 100;
    t.SetLocalPosition(p);
  }
  void OnTriggerEnter2D(eng::Collider2D&) override { ++touches; }
};

class Ticker : public eng::Component {
 public:
  int n = 0;
  void Update() override { ++n; }
};

void Populate(int count) {
  eng::World::Reset();
  eng::Physics2D::Reset();
  eng::Physics2D::Install();
  eng::Random::InitState(1);
  // Density kept constant as the count grows: the field widens with it.
  float width = 100, height = static_cast<float>(count) / 40.f;
  for (int i = 0; i < count; ++i) {
    auto* g = eng::GameObject::Create("c");
    g->transform().SetLocalPosition({eng::Random::Range(-width / 2, width / 2), eng::Random::Range(0.f, height)});
    auto* box = g->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.6f, 0.6f});
    g->AddComponent<Walker>()->speed = eng::Random::Range(0.5f, 3.f);
  }
  eng::World::RunFrame(0);  // Start everything
}

void BM_PhysicsStep(benchmark::State& state) {
  eng::Log::SetStderr(false);
  Populate(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    eng::Physics2D::Step();
    // Move everything a step so the next step sees new contacts.
    for (auto* c : eng::World::UpdateList()) c->FixedUpdate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["ns_per_collider"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["contacts"] = static_cast<double>(eng::Physics2D::ContactCount());
  eng::World::Reset();
  eng::Physics2D::Reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_UpdatePass(benchmark::State& state) {
  eng::World::Reset();
  for (int i = 0; i < state.range(0); ++i) eng::GameObject::Create("t")->AddComponent<Ticker>();
  eng::Time::fixedDeltaTime = 1e9f;  // no fixed steps: measure the Update pass of the frame
  eng::World::RunFrame(0);
  for (auto _ : state) eng::World::RunFrame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  eng::Time::Reset();
  eng::World::Reset();
}
BENCHMARK(BM_UpdatePass)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
