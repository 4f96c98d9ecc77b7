// Clips handed out before their samples exist: the length is known at once, the samples are
// made once, by a worker or by whoever needs them first, and a sound asked for early plays
// exactly as it would have.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

using Samples = std::vector<float>;

// The recipe function counts its calls, which shows when the samples are made and that a second
// read reuses them. Whatever it returns is fitted to the announced four samples, so the length
// given out early stays true: one sample of 0.5 becomes 0.5, 0, 0, 0, and six samples lose their
// last two.
TEST(DeferredClip, KnowsItsLengthAtOnceAndIsMadeOnceForTheFirstThatNeedsItsSamples) {
  struct Case {
    const char* what;
    Samples made;
    Samples expected;
  };
  const Case cases[] = {
      {"as long as announced", {0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"a short result is padded with silence", {0.5f}, {0.5f, 0, 0, 0}},
      {"a long result is cut", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    auto clip = eng::AudioClip::Deferred("late", 4, 8000, [&](const eng::AudioClip::StopQuery&) {
      ++calls;
      return std::optional<Samples>(c.made);
    });
    EXPECT_EQ(clip->samplesCount(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 4.f / 8000);
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(calls, 0) << "the length needs no samples";
    EXPECT_EQ(clip->samples(), c.expected);
    EXPECT_EQ(clip->samples(), c.expected);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(clip->MakeIfQueued({}, false)) << "nothing left to make";
  }
}

// Returning no value means the attempt was given up, and the clip goes back to being unmade. The
// worker's attempt is the first call; reading the samples later makes the second, which is not
// told to stop and so delivers.
TEST(DeferredClip, AWorkerThatIsToldToStopLeavesTheClipToBeMadeLater) {
  int calls = 0;
  auto clip = eng::AudioClip::Deferred("late", 2, 8000, [&](const eng::AudioClip::StopQuery& stop) {
    ++calls;
    // The query may be an empty function, and calling one throws, so it is tested first.
    if (stop && stop()) return std::optional<Samples>();
    return std::optional<Samples>(Samples{0.25f, -0.25f});
  });
  EXPECT_FALSE(clip->MakeIfQueued([] { return true; }, false));
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(clip->samples(), (Samples{0.25f, -0.25f}));
  EXPECT_EQ(calls, 2);
}

TEST(DeferredClip, AThreadThatNeedsTheSamplesWaitsForAWorkerOrTakesOverFromAYieldingOne) {
  for (bool yielding : {false, true}) {
    SCOPED_TRACE(yielding ? "a yielding worker hands the clip over" : "a worker at full speed is waited for");
    // The first promise tells that the worker is inside the making function; the second holds it
    // there until the test lets go.
    std::promise<void> started, release;
    std::shared_future<void> go = release.get_future().share();
    std::atomic<int> calls{0};
    auto clip = eng::AudioClip::Deferred("late", 3, 8000, [&](const eng::AudioClip::StopQuery& stop) {
      // Leaves before the promise below, which may be set just once and would throw on a second
      // try.
      if (calls++ > 0) return std::optional<Samples>(Samples{7, 8, 9});  // the waiter's own try
      started.set_value();
      // The worker was given an empty stop query, yet this one must turn true as soon as another
      // thread wants the samples; otherwise the loop would never end.
      if (yielding) {
        while (!stop()) std::this_thread::yield();
        return std::optional<Samples>();
      }
      go.wait();
      return std::optional<Samples>(Samples{1, 2, 3});
    });
    bool workerMadeIt = false;
    std::thread worker([&] { workerMadeIt = clip->MakeIfQueued({}, yielding); });
    // The waiter may start only once the worker has the clip, or it could make the samples itself
    // and the case would test nothing.
    started.get_future().wait();
    std::thread waiter([&] { EXPECT_EQ(clip->samples(), yielding ? (Samples{7, 8, 9}) : (Samples{1, 2, 3})); });
    if (!yielding) release.set_value();
    waiter.join();
    worker.join();
    // Read after both joins, because the flag is a plain bool written by the worker thread.
    EXPECT_EQ(workerMadeIt, !yielding);
    EXPECT_EQ(calls, yielding ? 2 : 1);
  }
}

TEST(DeferredClip, AMixerWithoutADeviceAdvancesItWithoutMakingItsSamples) {
  int calls = 0;
  auto clip = eng::AudioClip::Deferred("late", 100, 1000, [&](const eng::AudioClip::StopQuery&) {
    ++calls;
    return std::optional<Samples>(Samples(100, 0.5f));
  });
  eng::AudioMixer silent(1000);
  eng::VoiceId id = silent.Start(clip, {});
  ASSERT_NE(id, 0u);
  // The clip is 100 samples at 1000 a second, so 0.1 s. It still plays at 0.05 s and has ended at
  // 0.11 s, worked out from the length alone.
  silent.Advance(0.05);
  EXPECT_TRUE(silent.IsPlaying(id));
  silent.Advance(0.06);
  EXPECT_FALSE(silent.IsPlaying(id)) << "ended after its length";
  EXPECT_EQ(calls, 0);

  eng::AudioMixer heard(1000);
  heard.Start(clip, {});
  std::vector<float> out(10);
  // Rendering needs real samples, so this is where the making function runs for the first time.
  heard.Render(out.data(), 10);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(out[5], 0.5f) << "the samples as made";
}

}  // namespace
