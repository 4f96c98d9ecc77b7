/*
 * Plays a small skeleton, written as JSON, through AnimationState and checks the entries on its
 * tracks, their times, the events heard and the resulting pose. SetAnimation puts an entry on a
 * track, Update moves time on and calls the listeners, and Apply writes the pose into a Skeleton.
 * The fixture parses the data for each test and starts with an empty state. Table tests assign a
 * new state for each case, which also drops the listeners, so they must be added again. Warnings
 * and exceptions are counted in the logs of the engine fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/EngineFixture.h"

namespace {

// Times are binary fractions so that sums of steps land exactly on event times.
constexpr const char* kData = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 10}],
  "slots": [{"name": "body", "bone": "root", "attachment": "a"}, {"name": "fx", "bone": "arm"}],
  "skins": {"default": {"body": {"a": {"type": "circle", "radius": 1}},
                        "fx": {"spark": {"type": "circle", "radius": 0.5}}}},
  "animations": {
    "swing": {"duration": 1,
              "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "events": [{"time": 0.5, "name": "sfx"}, {"time": 0, "name": "start"},
                         {"time": 0.25, "name": "hit"}, {"time": 1, "name": "end"}]},
    "idle": {"duration": 2},
    "flash": {"duration": 0.5, "slots": {"fx": {"attachment": [{"time": 0.125, "name": "spark"}],
                                                "color": [{"time": 0, "color": "#ff000080"}]}}},
    "pose": {"duration": 0, "events": [{"time": 0, "name": "once"}]}
  }
})";

// Holds the parsed data, the state under test and the recorder. Record and Run work as a pair
// through updateIndex: Run counts the steps in it and the listener writes the current count beside
// each event.
class AnimationStateTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(kData, "state.json");
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without its
    // skeleton.
    ASSERT_TRUE(r) << r.error;
    data = r.data;
    state = eng::AnimationState(data);
  }
  // Records "name@update" for every event delivered.
  void Record() {
    // updateIndex is read when the event arrives, not when the listener is added, so "hit@1" means
    // the second update delivered it. Calling Record twice on one state would record each event
    // twice.
    state.AddEventListener([this](const eng::TrackEntry&, const eng::Event& e) {
      heard.push_back(e.name + "@" + std::to_string(updateIndex));
    });
  }
  void Run(const std::vector<float>& steps) {
    // The loop counts in the member, not in a local variable, because the recording listener reads
    // it during Update.
    for (updateIndex = 0; updateIndex < static_cast<int>(steps.size()); ++updateIndex)
      state.Update(steps[static_cast<size_t>(updateIndex)]);
  }
  std::shared_ptr<const eng::SkeletonData> data;
  eng::AnimationState state;
  std::vector<std::string> heard;
  int updateIndex = 0;
};

// Each case plays swing for 0.375 and then sets a second animation. The track time afterwards
// tells the outcomes apart: 0.375 means the entry went on, 0 means it was started anew.
TEST_F(AnimationStateTest, SettingAnimationRestartsOnlyWhenSomethingChanged) {
  struct Case {
    const char* label;
    bool firstLoop;
    const char* next;
    bool nextLoop;
    const char* expectName;  // nullptr: the track is empty
    bool expectLoop;
    float expectTime;
    int expectWarnings;
  };
  const Case cases[] = {
      {"same name, both looping: goes on", true, "swing", true, "swing", true, 0.375f, 0},
      {"same name, both once: goes on", false, "swing", false, "swing", false, 0.375f, 0},
      {"looping, then once: restarts", true, "swing", false, "swing", false, 0, 0},
      {"once, then looping: restarts", false, "swing", true, "swing", true, 0, 0},
      {"another name: starts it", true, "idle", true, "idle", true, 0, 0},
      {"empty name: clears the track", true, "", true, nullptr, false, 0, 0},
      {"unknown name: ignored and reported", true, "fly", true, "swing", true, 0.375f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state = eng::AnimationState(data);
    // The logs belong to the fixture and outlive the state, so they are emptied to count only this
    // case's warnings.
    logs.clear();
    state.SetAnimation(0, "swing", c.firstLoop);
    state.Update(0.375f);
    eng::TrackEntry* returned = state.SetAnimation(0, c.next, c.nextLoop);
    eng::TrackEntry* e = state.GetCurrent(0);
    // The call returns what the track holds afterwards: the old entry when an unknown name is
    // ignored, and nullptr when the empty name clears the track.
    EXPECT_EQ(returned, e);
    EXPECT_EQ(CountLogs(eng::LogType::Warning), c.expectWarnings);
    if (!c.expectName) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), c.expectName);
    EXPECT_EQ(e->Loop(), c.expectLoop);
    EXPECT_FLOAT_EQ(e->TrackTime(), c.expectTime);
  }
}

TEST_F(AnimationStateTest, UnknownNameOnEmptyTrackLeavesItEmptyAndWarnsOnce) {
  // Three equal mistakes give one warning, so code that sets a wrong name every frame doesn't
  // flood the log.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(CountLogs(eng::LogType::Warning), 1);
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().message.find("'fly'"), std::string::npos);
}

TEST_F(AnimationStateTest, RestartAnimationAlwaysStartsOver) {
  state.SetAnimation(0, "swing", true);
  state.Update(0.5f);
  // Name and loop flag are the same as before, the very case in which SetAnimation would let the
  // entry go on.
  eng::TrackEntry* e = state.RestartAnimation(0, "swing", true);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->TrackTime(), 0);
}

TEST_F(AnimationStateTest, CompletionAfterOneFullLength) {
  struct Case {
    const char* label;
    const char* animation;
    bool loop;
    std::vector<float> steps;
    // Has one value more than steps, since index 0 is the answer before the first update.
    std::vector<bool> completeAfter;  // before any step, then after each
  };
  // In the looping case the time is 0.5 and then 1.125, so the second step ends the first cycle
  // and the answer stays true from there. In the first case 0.5 + 0.25 + 0.25 is exactly 1, which
  // already counts as complete.
  const Case cases[] = {
      {"once: complete exactly at its end and after",
       "swing",
       false,
       {0.5f, 0.25f, 0.25f, 1},
       {false, false, false, true, true}},
      {"looping: complete after the first cycle and stays so",
       "swing",
       true,
       {0.5f, 0.625f, 0.5f, 0.5f, 3},
       {false, false, true, true, true, true}},
      {"paused steps complete nothing", "swing", true, {0, 0, 0}, {false, false, false, false}},
      {"zero length: complete at once", "pose", true, {0.125f}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state = eng::AnimationState(data);
    eng::TrackEntry* e = state.SetAnimation(0, c.animation, c.loop);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IsComplete(), c.completeAfter[0]);
    // The entry and the state are asked separately, here and after every step, because both must
    // give the same answer.
    EXPECT_EQ(state.IsComplete(0), c.completeAfter[0]);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      state.Update(c.steps[i]);
      EXPECT_EQ(e->IsComplete(), c.completeAfter[i + 1]) << "after step " << i;
      // The state answers from what it keeps of the entry.
      EXPECT_EQ(state.IsComplete(0), c.completeAfter[i + 1]) << "after step " << i;
    }
  }
  // Tracks without an entry are never complete; a new entry on a complete track starts anew.
  state = eng::AnimationState(data);
  EXPECT_FALSE(state.IsComplete(0));
  EXPECT_FALSE(state.IsComplete(-1));
  // Setting track 1 leaves track 0 empty below it, so only index 1 may report completion; 2 lies
  // past the last track used.
  state.SetAnimation(1, "pose", false);
  state.Update(0.125f);
  EXPECT_FALSE(state.IsComplete(0));
  EXPECT_TRUE(state.IsComplete(1));
  EXPECT_FALSE(state.IsComplete(2));
  // The finished pose must not leave its completion behind for swing, which has not played yet.
  state.SetAnimation(1, "swing", false);
  EXPECT_FALSE(state.IsComplete(1));
  state.ClearTrack(1);
  EXPECT_FALSE(state.IsComplete(1));
}

TEST_F(AnimationStateTest, AnimationTimeWrapsWhenLoopingAndHoldsOtherwise) {
  struct Case {
    bool loop;
    float played;
    float expect;
  };
  for (const Case& c :
       {Case{true, 1.25f, 0.25f}, Case{true, 3.5f, 0.5f}, Case{false, 1.25f, 1}, Case{false, 0.5f, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.played) + (c.loop ? " looping" : " once"));
    state = eng::AnimationState(data);
    eng::TrackEntry* e = state.SetAnimation(0, "swing", c.loop);
    state.Update(c.played);
    // Swing lasts 1, so 3.5 looping gives an animation time of 0.5, while 1.25 played once is held
    // at 1. The track time is neither wrapped nor held and stays at what was played.
    EXPECT_FLOAT_EQ(e->AnimationTime(), c.expect);
    EXPECT_FLOAT_EQ(e->TrackTime(), c.played);
  }
}

TEST_F(AnimationStateTest, EventsFireOncePerCycleWhenTheirTimeIsPassed) {
  struct Case {
    const char* label;
    bool loop;
    float timeScale;
    std::vector<float> steps;
    std::vector<std::string> expect;
  };
  const std::vector<float> eighths(10, 0.125f);
  // An event fires in the step that reaches its time, and not again in the next. With steps of
  // 0.125, hit at 0.25 falls in step 1, sfx at 0.5 in step 3 and end at 1 in step 7. When looping,
  // the end of one cycle and the start of the next share a time and fire in that order: steps of
  // 0.75 and 0.5 reach 1.25, so the second gives end, start and hit. The JSON lists sfx before
  // start, so time order doesn't come from the file.
  const Case cases[] = {
      {"small steps, once", false, 1, eighths, {"start@0", "hit@1", "sfx@3", "end@7"}},
      {"one step over everything, in time order", false, 1, {1}, {"start@0", "hit@0", "sfx@0", "end@0"}},
      {"once: nothing after the end", false, 1, {1, 1, 1}, {"start@0", "hit@0", "sfx@0", "end@0"}},
      {"looping: every cycle",
       true,
       1,
       {0.75f, 0.5f, 0.75f},
       {"start@0", "hit@0", "sfx@0", "end@1", "start@1", "hit@1", "sfx@2", "end@2", "start@2"}},
      {"looping: one step over several cycles",
       true,
       1,
       {2.5f},
       {"start@0", "hit@0", "sfx@0", "end@0", "start@0", "hit@0", "sfx@0", "end@0", "start@0", "hit@0", "sfx@0"}},
      {"a paused first step still reaches time 0", false, 1, {0, 0}, {"start@0"}},
      {"time scale slows the track", false, 0.5f, {0.5f, 0.5f}, {"start@0", "hit@0", "sfx@1"}},
      {"time scale 0 freezes it", true, 0, {5, 5}, {"start@0"}},
      {"negative steps count as none", false, 1, {-3, 0.25f}, {"start@0", "hit@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state = eng::AnimationState(data);
    heard.clear();
    Record();
    // The scale belongs to the state, so it has to be set after the new state is assigned.
    state.timeScale = c.timeScale;
    state.SetAnimation(0, "swing", c.loop);
    Run(c.steps);
    EXPECT_EQ(heard, c.expect);
  }
}

// Updates that can reach no event skip the event lists; over long runs of uneven steps the
// events heard are still those whose times each step passes (the rule the tests above show).
TEST_F(AnimationStateTest, UpdatesBetweenEventsSkipNone) {
  const eng::Animation* swing = data->FindAnimation("swing");
  ASSERT_NE(swing, nullptr);
  // Mixes a pause, steps that land exactly on events, fractions that binary can't hold exactly,
  // and steps longer than one or two cycles.
  const float steps[] = {0, 0.015625f, 0.125f, 0.25f, 0.3f, 0.1f, 0.999f, 1, 1.5f, 2.75f, 1.0f / 60, 0.0333f};
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    state = eng::AnimationState(data);
    heard.clear();
    Record();
    state.SetAnimation(0, "swing", loop);
    std::vector<std::string> expected;
    // Summed in double, since rounding in a float could move a step's end across an event during
    // 600 steps.
    double time = 0;
    const double d = swing->duration;
    // A fixed seed, set again for each loop mode, gives both modes the same steps on every run.
    uint32_t seed = 12345;
    for (updateIndex = 0; updateIndex < 600; ++updateIndex) {
      seed = seed * 1664525u + 1013904223u;
      // The low 8 bits are dropped because they repeat after short periods in this kind of
      // generator.
      const float step = steps[(seed >> 8) % std::size(steps)];
      const bool first = updateIndex == 0;
      const double from = time, to = time + step;
      // A step covers the times after from up to and including to. From 0.25 to 0.5, sfx is due
      // but hit is not, as the step before already reached it. Only the first step includes its
      // start, or the event at time 0 would never be due.
      auto due = [&](double at) { return (first ? at >= from : at > from) && at <= to; };
      // Goes through every cycle the step touches, k being the cycle's number. For a step from
      // 0.75 to 1.25, k = 0 gives end at 1, then k = 1 gives start at 1 and hit at 1.25. Without
      // looping only cycle 0 has events.
      for (long long k = first ? 0 : static_cast<long long>(std::floor(from / d)); k <= std::floor(to / d); ++k)
        for (const eng::Event& e : swing->events)
          if (loop ? due(static_cast<double>(k) * d + e.time) : k == 0 && due(e.time))
            expected.push_back(e.name + "@" + std::to_string(updateIndex));
      time = to;
      state.Update(step);
    }
    EXPECT_EQ(heard, expected);
    // Guards against two empty lists comparing equal: once through must give all four events, and
    // the looping run several hundred.
    EXPECT_GT(expected.size(), loop ? 400u : 3u);
  }
}

// A playing entry reads its time from its track in the state; every way the state or the
// track changes still gives each entry the time it played.
TEST_F(AnimationStateTest, EntriesReadTheirTimeFromTheStateThatPlaysThem) {
  // Both pointers are kept through all the changes below and must go on reading the right time
  // without being fetched again.
  eng::TrackEntry* e = state.SetAnimation(0, "idle", true);
  eng::TrackEntry* second = state.SetAnimation(2, "idle", false);
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(e->TrackTime(), 0.25f);
  EXPECT_FLOAT_EQ(second->TrackTime(), 0.25f);
  // More tracks: the kept tracks move in memory, the entries still find theirs.
  state.SetAnimation(9, "swing", true);
  state.Update(0.5f);
  EXPECT_FLOAT_EQ(e->TrackTime(), 0.75f);
  EXPECT_FLOAT_EQ(second->TrackTime(), 0.75f);
  // Track 9 joined after the first 0.25, so it shows only the second step.
  EXPECT_FLOAT_EQ(state.GetCurrent(9)->TrackTime(), 0.5f);
  // Moved: the entries go with the state.
  eng::AnimationState moved(std::move(state));
  moved.Update(0.5f);
  EXPECT_FLOAT_EQ(e->TrackTime(), 1.25f);
  EXPECT_FLOAT_EQ(e->AnimationTime(), 1.25f);
  EXPECT_FALSE(e->IsComplete());
  // Moves the state back and plays on to 2.25. Idle lasts 2, so the first cycle is now complete
  // and the animation time wraps to 0.25.
  state = std::move(moved);
  state.Update(1);
  EXPECT_FLOAT_EQ(e->TrackTime(), 2.25f);
  EXPECT_TRUE(e->IsComplete());
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.25f);
  // An entry replaced while its listener holds it keeps the time it reached.
  state = eng::AnimationState(data);
  float heldTime = -1, afterTime = -1;
  // The two updates reach 0.125 and 0.375, and the second passes hit at 0.25. The listener sees
  // the time at the end of the step, 0.375, not the event's own time, and must still read it after
  // SetAnimation has replaced the entry it was handed.
  state.AddEventListener([&](const eng::TrackEntry& entry, const eng::Event& ev) {
    if (ev.name != "hit") return;
    heldTime = entry.TrackTime();
    state.SetAnimation(0, "idle", false);
    afterTime = entry.TrackTime();
  });
  state.SetAnimation(0, "swing", false);
  state.Update(0.125f);
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(heldTime, 0.375f);
  EXPECT_FLOAT_EQ(afterTime, 0.375f);
  // Shows that the replacement started from 0: after one update of 0.5 it stands at 0.5, with
  // nothing left over from the step that replaced swing.
  state.Update(0.5f);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.5f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
}

TEST_F(AnimationStateTest, ZeroLengthAnimationFiresItsEventOnceEvenWhenLooping) {
  Record();
  state.SetAnimation(0, "pose", true);
  // With no length there are no cycles to repeat, so the first update delivers the event and later
  // ones add nothing.
  Run({0.5f, 0.5f, 0.5f});
  EXPECT_EQ(heard, (std::vector<std::string>{"once@0"}));
}

TEST_F(AnimationStateTest, EveryListenerHearsEveryEventInOrder) {
  std::vector<std::string> seen;
  int a = state.AddEventListener([&](const eng::TrackEntry& entry, const eng::Event& e) {
    seen.push_back("a:" + e.name + ":" + entry.AnimationName());
  });
  state.AddEventListener([&](const eng::TrackEntry&, const eng::Event& e) { seen.push_back("b:" + e.name); });
  state.SetAnimation(0, "swing", false);
  state.Update(0.25f);
  // Each event goes to all listeners, in the order they were added, before the next event is
  // delivered.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:start:swing", "b:start", "a:hit:swing", "b:hit"}));

  seen.clear();
  state.RemoveEventListener(a);
  state.Update(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"b:sfx"}));
}

TEST_F(AnimationStateTest, ListenerThatChangesTheAnimationStopsTheOldOnesEvents) {
  std::vector<std::string> seen;
  state.AddEventListener([&](const eng::TrackEntry&, const eng::Event& e) {
    seen.push_back(e.name);
    if (e.name == "hit") state.SetAnimation(0, "idle", true);
  });
  state.SetAnimation(0, "swing", false);
  // One step passes all four events, but the change made at hit cuts off sfx and end, which belong
  // to the replaced entry.
  state.Update(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "hit"}));
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
  EXPECT_EQ(state.GetCurrent(0)->TrackTime(), 0) << "the new entry starts with the next update";
}

TEST_F(AnimationStateTest, ListenerRemovedDuringDeliveryHearsNoMore) {
  std::vector<std::string> seen;
  int second = 0;
  state.AddEventListener([&](const eng::TrackEntry&, const eng::Event& e) {
    seen.push_back("a:" + e.name);
    // second is captured by reference and holds the other listener's id by the time an event
    // arrives. The removal happens during start, before b's turn, so b misses even that event. At
    // hit the same id is removed again, which must do no harm.
    state.RemoveEventListener(second);
  });
  second = state.AddEventListener([&](const eng::TrackEntry&, const eng::Event& e) { seen.push_back("b:" + e.name); });
  state.SetAnimation(0, "swing", false);
  state.Update(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:start", "a:hit"}));
}

TEST_F(AnimationStateTest, FailingListenerIsLoggedAndOthersStillHear) {
  std::vector<std::string> seen;
  state.AddEventListener([](const eng::TrackEntry&, const eng::Event&) { throw std::runtime_error("boom"); });
  state.AddEventListener([&](const eng::TrackEntry&, const eng::Event& e) { seen.push_back(e.name); });
  state.SetAnimation(0, "swing", false);
  state.Update(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "hit"}));
  // One exception for start and one for hit: the throwing listener stays registered and is called
  // again.
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 2);
}

TEST_F(AnimationStateTest, ApplyPosesKeyedBonesAndUndoesSlotsOfStoppedAnimations) {
  // The same skeleton takes all three poses, so anything an earlier animation leaves behind would
  // show in the next check.
  eng::Skeleton skeleton(data);
  eng::Bone* arm = skeleton.FindBone("arm");
  eng::Slot* fx = skeleton.FindSlot("fx");
  ASSERT_TRUE(arm && fx);

  state.SetAnimation(0, "swing", false);
  state.Update(0.5f);
  state.Apply(skeleton);
  // Halfway between the keys 0 and 90 the angle is 45, added to the arm's own 10.
  EXPECT_FLOAT_EQ(arm->rotation, 10 + 45) << "keys add to the setup rotation";

  state.SetAnimation(0, "flash", false);
  // Goes past the spark key at 0.125; before it, the slot would have no attachment to check.
  state.Update(0.25f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(arm->rotation, 10) << "bones the animation does not key rest in the setup pose";
  EXPECT_EQ(fx->attachmentName, "spark");
  EXPECT_FLOAT_EQ(fx->color.r, 1);
  // The key's last two hex digits, 80, are 128 of 255.
  EXPECT_NEAR(fx->color.a, 128 / 255.f, 1e-6);

  state.SetAnimation(0, "idle", true);
  // Applied without an update: setting idle is enough for the next pose to drop the spark and the
  // colour.
  state.Apply(skeleton);
  EXPECT_EQ(fx->attachmentName, "") << "the spark must not outlive the animation that showed it";
  EXPECT_EQ(fx->attachment, nullptr);
  EXPECT_FLOAT_EQ(fx->color.a, 1);
}

TEST_F(AnimationStateTest, ClearingTheTrackReturnsToTheSetupPose) {
  eng::Skeleton skeleton(data);
  state.SetAnimation(0, "swing", true);
  state.Update(0.5f);
  state.Apply(skeleton);
  state.SetAnimation(0, "", true);
  // The first Apply left the arm at 55. With no entry on any track, Apply must still bring it back
  // to 10.
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 10);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, TracksPlaySideBySideAndChangeOnTheirOwn) {
  std::vector<std::string> seen;
  state.AddEventListener([&](const eng::TrackEntry& entry, const eng::Event& e) {
    seen.push_back(std::to_string(entry.TrackIndex()) + ":" + e.name);
  });
  eng::TrackEntry* two = state.SetAnimation(2, "swing", true);  // tracks 0 and 1 stay empty
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  state.SetAnimation(0, "flash", false);
  state.SetAnimation(1, "idle", true);
  // Flash and idle have no events, so only track 2 is heard although three tracks advance.
  state.Update(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"2:start", "2:hit"}));

  // A track added later leaves the others' entries where they were.
  state.SetAnimation(3, "swing", false);
  EXPECT_EQ(state.GetCurrent(2), two);
  EXPECT_EQ(state.SetAnimation(2, "swing", true), two) << "same name and flag: goes on";
  state.ClearTrack(1);
  seen.clear();
  // Track 2 goes from 0.25 to 0.5 and reaches sfx, while track 3 starts here and passes its events
  // at 0 and 0.25.
  state.Update(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"2:sfx", "3:start", "3:hit"}));

  struct Case {
    int track;
    const char* animation;  // "" for an empty track
    float trackTime;
  };
  const Case cases[] = {{0, "flash", 0.5f}, {1, "", 0}, {2, "swing", 0.5f}, {3, "swing", 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    const eng::TrackEntry* e = state.GetCurrent(c.track);
    // Tests the first character, so the empty string stands for a track without an entry.
    if (!*c.animation) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), c.animation);
    EXPECT_EQ(e->TrackIndex(), c.track);
    EXPECT_FLOAT_EQ(e->TrackTime(), c.trackTime);
  }

  // Tracks are posed in order, so the last one keying a bone decides it.
  eng::Skeleton skeleton(data);
  state.Apply(skeleton);
  // Track 2 at 0.5 would give 45 and track 3 at 0.25 gives 22.5. The later track replaces the
  // earlier value instead of adding to it, so the arm is at 32.5 and not 77.5.
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 10 + 22.5f);
  EXPECT_EQ(skeleton.FindSlot("fx")->attachmentName, "spark") << "track 0's keys stand where no later track keys";
}

TEST_F(AnimationStateTest, TrackIndexOutOfRangeIsRefused) {
  EXPECT_EQ(state.SetAnimation(-1, "swing", true), nullptr);
  EXPECT_EQ(state.SetAnimation(1000, "swing", true), nullptr);
  // One warning for each refused index, the negative one and the one that is too large.
  EXPECT_EQ(CountLogs(eng::LogType::Warning), 2);
  EXPECT_EQ(state.GetCurrent(1000), nullptr);
  state.Update(1);  // nothing to play, nothing to break
}

}  // namespace
