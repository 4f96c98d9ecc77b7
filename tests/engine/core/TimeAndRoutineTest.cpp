/*
 * Checks scaled time, fixed steps, routines and random numbers from the outside. The tests of
 * steps and routines put a Counter on an object, usually drive whole frames, then compare its
 * count or the lines a routine wrote to a log. Time settings such as the scale and the delta cap
 * are shared by the engine, so they are set before the frames they should affect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

// Counts fixed steps and, when journal is set, shows what ran between Update and LateUpdate. The
// journal belongs to the test and must outlive the frames run.
class Counter : public eng::Component {
 public:
  int fixed = 0;
  std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    if (journal) journal->push_back("Update");
  }
  void LateUpdate() override {
    if (journal) journal->push_back("LateUpdate");
  }
};

// The number of log lines tells how far the routine got: one before the timed wait, two after it,
// three a frame later. The log is held by reference across both waits, so it must outlive the
// routine.
eng::Routine Waiter(std::vector<std::string>& log, float seconds) {
  log.push_back("begin");
  co_await eng::WaitForSeconds{seconds};
  log.push_back("after " + std::to_string(eng::Time::frameCount));
  co_await eng::WaitForNextFrame{};
  log.push_back("next " + std::to_string(eng::Time::frameCount));
}

using TimeTest = testsupport::EngineFixture;

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndTheDeltaCap) {
  struct Case {
    float scale;
    float realDelta;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {0, 1.f / 60, 60, 0},   // paused: no physics at all
      {1, 1.f / 60, 60, 50},  // 1 s of game time = 50 steps of 0.02 s
      {10, 1.f / 60, 6, 50},  // 10x: the same second in six frames
      {1, 2.0f, 1, 16},       // a long hitch is capped at 1/3 s: 16 steps, remainder kept
      {1, 0.02f, 5, 5},       // exactly one step a frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " delta " + std::to_string(c.realDelta));
    eng::World::Reset();
    auto* g = eng::GameObject::Create("c");
    auto* counter = g->AddComponent<Counter>();
    eng::Time::SetTimeScale(c.scale);
    Frames(c.frames, c.realDelta);
    EXPECT_EQ(counter->fixed, c.expectedSteps);
    // The cap cuts the real delta before the scale applies: the 2 s hitch counts as 1/3 s, and six
    // frames of 1/60 s at 10x make 1 s.
    EXPECT_NEAR(eng::Time::time, std::min(c.realDelta, 1.f / 3) * c.scale * c.frames, 1e-4);
  }
}

TEST_F(TimeTest, AFrameFarBehindRunsAtMostTheStepLimitAndDropsTheRest) {
  struct Case {
    const char* label;
    float scale;
    float maximumDelta;
    float realDelta;
    int frames;
    int expectedSteps;
  };
  // At scale 100 a frame of 1/60 s holds 1.67 s, about 83 steps, so six frames give 500. A frame
  // of 1/3 s holds 33.3 s, about 1666 steps, of which 100 run.
  const Case cases[] = {
      {"the largest scale headless stays under the limit", 100, 1.f / 3, 1.f / 60, 6, 500},
      {"the largest scale in a slow window is cut at 100 a frame", 100, 1.f / 3, 1.f / 3, 2, 200},
      // Once the pending time is this large, taking one step off no longer changes it.
      {"a frame of 1e30 s ends", 1, 1e30f, 1e30f, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World::Reset();
    auto* counter = eng::GameObject::Create("c")->AddComponent<Counter>();
    eng::Time::SetTimeScale(c.scale);
    eng::Time::maximumDeltaTime = c.maximumDelta;
    Frames(c.frames, c.realDelta);
    EXPECT_EQ(counter->fixed, c.expectedSteps);
    // The dropped time is gone for good: the next frame runs its own steps only.
    counter->fixed = 0;
    // With the usual cap and scale back, 0.02 s holds exactly one step, so a second one could only
    // come from leftover time.
    eng::Time::maximumDeltaTime = 1.f / 3;
    eng::Time::SetTimeScale(1);
    Frames(1, 0.02f);
    EXPECT_EQ(counter->fixed, 1);
  }
}

TEST_F(TimeTest, DeltaIsScaledAndCappedUnscaledIsNot) {
  eng::Time::SetTimeScale(2);
  Frames(1, 1.f);
  // Both deltas are capped but only one is scaled: 1 s is cut to 1/3 s, then doubled for
  // deltaTime.
  EXPECT_NEAR(eng::Time::unscaledDeltaTime, 1.f / 3, 1e-6);
  EXPECT_NEAR(eng::Time::deltaTime, 2.f / 3, 1e-6);
  // NaN fails every comparison, so a check written as "below 0 or above 100" would let it through.
  for (float refused : {-1.f, 100.5f, 1e30f, std::nanf("")}) {
    SCOPED_TRACE(refused);
    logs.clear();
    eng::Time::SetTimeScale(refused);
    EXPECT_EQ(eng::Time::timeScale(), 2);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, eng::LogType::Warning);
    EXPECT_NE(logs[0].message.find("refused: it must be from 0 to 100; it stays 2"), std::string::npos)
        << logs[0].message;
  }
  eng::Time::SetTimeScale(100);
  EXPECT_EQ(eng::Time::timeScale(), 100);
}

TEST_F(TimeTest, RoutineRunsToFirstWaitThenResumesAfterUpdateInScaledTime) {
  std::vector<std::string> log;
  auto* g = eng::GameObject::Create("r");
  auto* c = g->AddComponent<Counter>();
  c->journal = &log;
  c->StartRoutine(Waiter(log, 0.5f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  log.clear();
  Frames(29);
  EXPECT_EQ(std::count(log.begin(), log.end(), "after 30"), 0);
  Frames(1);
  // Frame 30 reaches 0.5 s: the routine resumes between Update and LateUpdate.
  ASSERT_GE(log.size(), 3u);
  // Counted from the end, since the log also holds the Update and LateUpdate lines of the 29
  // frames before.
  EXPECT_EQ(log[log.size() - 3], "Update");
  EXPECT_EQ(log[log.size() - 2], "after 30");
  EXPECT_EQ(log.back(), "LateUpdate");
  Frames(1);
  EXPECT_NE(std::find(log.begin(), log.end(), "next 31"), log.end());
  EXPECT_EQ(eng::World::RoutineCount(), 0u);
}

TEST_F(TimeTest, RoutineWaitsDoNotRunWhilePaused) {
  std::vector<std::string> log;
  auto* c = eng::GameObject::Create("r")->AddComponent<Counter>();
  c->StartRoutine(Waiter(log, 0.1f));
  eng::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(log.size(), 1u);
  eng::Time::SetTimeScale(1);
  // 0.1 s takes six frames of 1/60 s: the timed wait ends in the sixth, and the third line would
  // need a seventh.
  Frames(6);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimeTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
  struct Case {
    bool deactivate;
    size_t expectedLines;
  };
  // One line means the routine never passed its first wait; three mean it ran to its end, which
  // takes seven frames and so fits in the first ten.
  for (Case c : {Case{true, 1}, Case{false, 3}}) {
    SCOPED_TRACE(c.deactivate ? "deactivate object" : "disable component");
    eng::World::Reset();
    std::vector<std::string> log;
    auto* counter = eng::GameObject::Create("r")->AddComponent<Counter>();
    counter->StartRoutine(Waiter(log, 0.1f));
    if (c.deactivate)
      counter->gameObject().SetActive(false);
    else
      counter->SetEnabled(false);
    Frames(10);
    if (c.deactivate) counter->gameObject().SetActive(true);  // does not bring it back
    Frames(10);
    EXPECT_EQ(log.size(), c.expectedLines);
  }
}

TEST_F(TimeTest, DestroyingTheOwnerEndsItsRoutinesAndAThrowingRoutineIsLogged) {
  std::vector<std::string> log;
  auto* c = eng::GameObject::Create("r")->AddComponent<Counter>();
  c->StartRoutine(Waiter(log, 0.1f));
  auto thrower = []() -> eng::Routine {
    // Waiting first makes the throw happen inside a later frame rather than inside StartRoutine.
    co_await eng::WaitForNextFrame{};
    throw std::runtime_error("routine failed");
  };
  auto* d = eng::GameObject::Create("t")->AddComponent<Counter>();
  d->StartRoutine(thrower());
  eng::Object::Destroy(&c->gameObject());
  Frames(10);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(eng::World::RoutineCount(), 0u);
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 1);
}

TEST_F(TimeTest, StartingARoutineOnAnInactiveObjectWarns) {
  std::vector<std::string> log;
  auto* c = eng::GameObject::Create("r")->AddComponent<Counter>();
  c->gameObject().SetActive(false);
  // A refused start returns 0 and not even "begin" is logged: calling Waiter only creates the
  // routine, and StartRoutine is what runs its body.
  EXPECT_EQ(c->StartRoutine(Waiter(log, 1)), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(CountLogs(eng::LogType::Warning), 1);
}

TEST(RandomTest, RangesIncludeTheirEndsAsDocumented) {
  eng::Random::InitState(7);
  bool sawMin = false, sawMaxMinus1 = false;
  for (int i = 0; i < 20000; ++i) {
    // The integer form leaves out its upper end, giving 0 to 2 here, while the float form below
    // may return either end.
    int v = eng::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    sawMaxMinus1 |= v == 2;
    float f = eng::Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    eng::Vector2 p = eng::Random::insideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinus1);
  // An empty or reversed integer range returns its first argument instead of failing.
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  EXPECT_EQ(eng::Random::Range(5, 2), 5);
  EXPECT_EQ(eng::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
  eng::Random::InitState(42);
  std::vector<float> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(eng::Random::value());
  eng::Random::InitState(42);
  for (int i = 0; i < 10; ++i) b.push_back(eng::Random::value());
  EXPECT_EQ(a, b);
}

}  // namespace
