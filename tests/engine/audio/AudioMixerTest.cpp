/*
 * Drives the audio mixer with short synthetic clips and compares what it renders, sample by
 * sample, with values worked out by hand. Each mixer test builds its own mixer, starts voices,
 * then moves time on either by rendering frames into a buffer or by advancing seconds without one,
 * so the order and size of those calls decide where each voice stands when it is checked. Most
 * sums are kept under 0.75, where the limiter leaves the mix unchanged, so that plain addition
 * predicts the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kRate = eng::AudioClip::kDefaultSampleRate;

// A flat clip makes the output depend on gain alone, not on playback position, so any change
// between samples comes from the mixer.
eng::AudioClipPtr Constant(const std::string& name, float value, int samples, int rate = kRate) {
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(static_cast<size_t>(samples), value), rate);
}

// Every sample differs from its neighbours, so an output value tells which clip position was
// played. Ten samples peak at 0.09, well below the limiter's knee.
eng::AudioClipPtr Ramp(const std::string& name, int samples) {
  std::vector<float> v;
  for (int i = 0; i < samples; ++i) v.push_back(0.01f * static_cast<float>(i));
  return std::make_shared<eng::AudioClip>(name, v);
}

// The buffer starts at -99, far outside the mixer's range, so a frame the mixer failed to write
// would show up in the comparisons instead of passing as silence.
std::vector<float> Render(eng::AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames), -99.f);
  mixer.Render(out.data(), frames);
  return out;
}

TEST(AudioMixer, TwoVoicesStartedInOneFrameBothSound) {
  eng::AudioMixer mixer;
  eng::VoiceId a = mixer.Start(Constant("a", 0.2f, 1000), {});
  eng::VoiceId b = mixer.Start(Constant("b", 0.3f, 1000), {});
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(mixer.playingCount(), 2);
  std::vector<float> out = Render(mixer, 100);
  for (float s : out) ASSERT_NEAR(s, 0.5f, 1e-6f);
  EXPECT_TRUE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.TakeStartedThisFrame(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(mixer.TakeStartedThisFrame().empty()) << "taking clears the list";
}

// Volume is held to 0..1: 2 plays as 1 (0.4), while -1 and NaN play as 0. Settings are given in
// the order volume, mute, loop.
TEST(AudioMixer, VolumeAndMuteScaleTheVoice) {
  struct Case {
    float volume;
    bool mute;
    float expected;
  };
  const Case cases[] = {{1, false, 0.4f}, {0.5f, false, 0.2f}, {0, false, 0},  {1, true, 0},
                        {2, false, 0.4f}, {-1, false, 0},      {NAN, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume) + (c.mute ? " muted" : ""));
    eng::AudioMixer mixer;
    eng::VoiceId id = mixer.Start(Constant("c", 0.4f, 500), {c.volume, c.mute, false});
    std::vector<float> out = Render(mixer, 50);
    EXPECT_NEAR(out.front(), c.expected, 1e-6f);
    EXPECT_NEAR(out.back(), c.expected, 1e-6f);
    EXPECT_TRUE(mixer.IsPlaying(id)) << "a silent voice still advances";
  }
}

// Halving the volume takes the output from 0.4 to 0.2. The first sample must already lie strictly
// between the two and the last must have arrived, with no rise on the way.
TEST(AudioMixer, VolumeChangesGlideOverOneBlockInsteadOfJumping) {
  eng::AudioMixer mixer;
  eng::VoiceId id = mixer.Start(Constant("c", 0.4f, 5000), {1, false, false});
  Render(mixer, 100);
  mixer.SetSettings(id, {0.5f, false, false});
  std::vector<float> out = Render(mixer, 100);
  EXPECT_GT(out.front(), 0.2f);
  EXPECT_LT(out.front(), 0.4f);
  EXPECT_NEAR(out.back(), 0.2f, 1e-5f);
  for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-7f);
}

TEST(AudioMixer, AVoiceEndsExactlyAtItsClipsLength) {
  eng::AudioMixer mixer;
  eng::AudioClipPtr clip = Constant("c", 0.25f, 100);
  EXPECT_NEAR(clip->length(), 100.f / kRate, 1e-9f);
  eng::VoiceId id = mixer.Start(clip, {});
  std::vector<float> out = Render(mixer, 60);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // The clip has 40 of its 100 samples left, so this block crosses its end: indices 0 to 39 sound
  // and 40 to 59 must be written as silence.
  out = Render(mixer, 60);
  for (int i = 0; i < 40; ++i) ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], 0.25f) << i;
  for (int i = 40; i < 60; ++i) ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], 0.f) << i;
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.playingCount(), 0);
  EXPECT_EQ(mixer.PlaybackTime(id), 0.f);
}

TEST(AudioMixer, ALoopingVoiceStartsOverAndKeepsPlaying) {
  eng::AudioMixer mixer;
  eng::VoiceId id = mixer.Start(Ramp("r", 10), {1, false, true});
  std::vector<float> out = Render(mixer, 35);
  for (int i = 0; i < 35; ++i) ASSERT_NEAR(out[static_cast<size_t>(i)], 0.01f * static_cast<float>(i % 10), 1e-6f) << i;
  mixer.Advance(10.0);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // Turning the loop off lets the current pass finish.
  mixer.SetSettings(id, {1, false, false});
  // A null buffer still moves the voices on. Ten frames reach the end of a ten-sample clip from
  // any position, so the voice must finish here.
  mixer.Render(nullptr, 10);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

// A stopped voice leaves the playing count immediately, yet its tail is still mixed in: the output
// starts at no more than 0.5 + 0.1 and falls to the other voice's 0.1.
TEST(AudioMixer, StopEndsAVoiceAtOnceAndFadesItWithinMilliseconds) {
  eng::AudioMixer mixer;
  eng::VoiceId id = mixer.Start(Constant("c", 0.5f, kRate), {});
  eng::VoiceId other = mixer.Start(Constant("d", 0.1f, kRate), {});
  Render(mixer, 100);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_TRUE(mixer.IsPlaying(other));
  EXPECT_EQ(mixer.playingCount(), 1);
  std::vector<float> out = Render(mixer, 400);
  EXPECT_LE(out.front(), 0.6f);
  for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-6f) << "no jump upwards while fading";
  // 22050 / 200 truncates to 110, so the check one sample later, at index 111, falls just after
  // the fade.
  const int fiveMs = kRate / 200;
  EXPECT_NEAR(out[static_cast<size_t>(fiveMs + 1)], 0.1f, 1e-6f) << "only the other voice is left";
  mixer.StopAll();
  EXPECT_EQ(mixer.playingCount(), 0);
}

TEST(AudioMixer, AdvanceMovesVoicesByRealSecondsWithoutLosingFractions) {
  eng::AudioMixer mixer;
  eng::VoiceId id = mixer.Start(Constant("one second", 0.1f, kRate), {});
  // 1/60 s is 367.5 samples: the half samples must add up, not be dropped.
  for (int i = 0; i < 59; ++i) mixer.Advance(1.0 / 60.0);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(mixer.PlaybackTime(id), 59.f / 60.f, 1e-4f);
  // The sixtieth step completes 22050 samples. Were each half sample dropped, only 60 * 367 =
  // 22020 would have passed and the voice would still be playing.
  mixer.Advance(1.0 / 60.0);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixer, ClipsOfAnotherRatePlayAtTheirOwnSpeed) {
  eng::AudioMixer mixer;
  eng::VoiceId id = mixer.Start(Constant("hi-rate", 0.3f, 1000, 2 * kRate), {});
  // At twice the mixer's rate 1000 samples last 500 frames: after 499 the voice is still on, and
  // two more take it past the end.
  std::vector<float> out = Render(mixer, 499);
  EXPECT_NEAR(out.back(), 0.3f, 1e-6f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  Render(mixer, 2);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

// Id 0 stands for no voice. A start that fails must also leave no name in the list of started
// clips.
TEST(AudioMixer, MissingOrEmptyClipsStartNothing) {
  eng::AudioMixer mixer;
  EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
  EXPECT_EQ(mixer.Start(std::make_shared<eng::AudioClip>("empty", std::vector<float>{}), {}), 0u);
  EXPECT_EQ(mixer.playingCount(), 0);
  EXPECT_TRUE(mixer.TakeStartedThisFrame().empty());
  EXPECT_FALSE(mixer.IsPlaying(0));
  mixer.Stop(12345);  // unknown ids are ignored
}

TEST(AudioMixer, LoudSumsBendTowardsFullScaleWithoutClipping) {
  eng::AudioMixer mixer;
  for (int i = 0; i < 8; ++i) mixer.Start(Constant("loud", 0.9f, 100), {});
  // At volume 0 these add nothing; if they were mixed in, they would cancel the eight loud voices,
  // whose sum is 8 * 0.9 = 7.2.
  for (int i = 0; i < 8; ++i) mixer.Start(Constant("loud-neg", -0.9f, 100, kRate), {0.f, false, false});
  std::vector<float> out = Render(mixer, 50);
  EXPECT_LE(out.front(), 1.f);
  EXPECT_GT(out.front(), 0.99f);
  mixer.masterVolume = 0.1f;
  out = Render(mixer, 10);
  // The master volume acts before the limiter: 7.2 * 0.1 = 0.72 passes unchanged, whereas scaling
  // the limited sum would give about 0.1.
  EXPECT_NEAR(out.front(), 0.72f, 1e-5f) << "below the knee the mix stays linear";
}

TEST(AudioMixer, SoftLimitIsLinearBelowTheKneeAndBoundedAndMonotonicAbove) {
  const float linear[] = {0.f, 0.1f, -0.5f, 0.75f, -0.75f};
  for (float x : linear) EXPECT_FLOAT_EQ(eng::SoftLimit(x), x);
  float previous = eng::SoftLimit(0.75f);
  for (float x = 0.76f; x < 20.f; x *= 1.1f) {
    SCOPED_TRACE(x);
    float y = eng::SoftLimit(x);
    // Strict growth is asked for only below 2; further up, neighbouring results may round to the
    // same float.
    if (x < 2.f)
      EXPECT_GT(y, previous);
    else
      EXPECT_GE(y, previous) << "float saturates at full scale";
    EXPECT_LE(y, 1.f);
    EXPECT_FLOAT_EQ(eng::SoftLimit(-x), -y);
    previous = y;
  }
}

TEST(AudioMixer, PastTheVoiceLimitTheOldestOneShotMakesRoom) {
  eng::AudioMixer mixer;
  eng::VoiceId music = mixer.Start(Constant("music", 0.f, kRate), {1, false, true});
  std::vector<eng::VoiceId> shots;
  // With the music this makes one start more than the limit, so the last shot pushes out the first
  // one, although the looping voice is older.
  for (int i = 0; i < eng::AudioMixer::kMaxVoices; ++i) shots.push_back(mixer.Start(Constant("shot", 0.f, kRate), {}));
  EXPECT_EQ(mixer.playingCount(), eng::AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(music)) << "a looping voice is kept";
  EXPECT_FALSE(mixer.IsPlaying(shots.front()));
  EXPECT_TRUE(mixer.IsPlaying(shots.back()));
}

}  // namespace
