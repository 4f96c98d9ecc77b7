/*
 * Plays clips through audio sources on a hand-driven frame loop and reads the outcome back from
 * the mixer: how many voices play, how far a source has got, or the level of one rendered sample.
 * Clips of a single constant value turn that level into plain arithmetic, the sum of value times
 * volume over the voices. Time passes when both the world's frame and the audio update run, or
 * when a test renders samples itself. The last two tests open a backend under a temporary
 * environment variable, to check the fallback to silence and the feeding of a device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/AudioFixture.h"

namespace {

constexpr int kRate = eng::AudioClip::kDefaultSampleRate;
constexpr float kFrame = 1.f / 60.f;

// The sample count is cut to a whole number, so a length that does not fit the rate comes out a
// fraction of a sample short.
eng::AudioClipPtr Constant(const std::string& name, float value, float seconds) {
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

// Frames advance the world and the audio clock the way the program's loop does.
class AudioSourceTest : public testsupport::AudioFixture {
 protected:
  // The world's frame goes first, so whatever it changes, such as an object destroyed at its end,
  // is settled before the audio clock moves. The clock takes the unscaled step, which is why sound
  // runs on at time scale 0.
  void AudioFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      eng::Audio::Update(eng::Time::unscaledDeltaTime);
    }
  }
  eng::AudioSource* MakeSource(const std::string& name = "player") {
    return eng::GameObject::Create(name)->AddComponent<eng::AudioSource>();
  }
  // The level the mixer settles at now (moves the clock by a few milliseconds).
  float Level() {
    // Tests change volume or mute and ask for the level with no frame in between, so the sources'
    // settings must be handed to their voices before rendering.
    eng::AudioSource::SyncAll();
    float sample = 0;
    // Two blocks: the first absorbs volume glides and stop fades, the second shows the settled level.
    std::vector<float> block(256);
    eng::Audio::Mixer().Render(block.data(), 256);
    eng::Audio::Mixer().Render(&sample, 1);
    return sample;
  }
};

TEST_F(AudioSourceTest, PlayStartsTheClipFromItsBeginningAndReplacesTheSourcesVoice) {
  eng::AudioSource* s = MakeSource();
  s->clip = Constant("tune", 0.2f, 2.f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // 30 frames of 1/60 s make 0.5 s; the tolerance of 0.02 s is slightly more than one frame.
  AudioFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 0.02f);
  s->Play();
  EXPECT_EQ(s->time(), 0.f);
  EXPECT_EQ(eng::Audio::Mixer().playingCount(), 1) << "the old voice was replaced, not doubled";
  EXPECT_NEAR(Level(), 0.2f, 1e-5f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTakeTheSourceVolumeTimesTheirScale) {
  eng::AudioSource* s = MakeSource();
  s->clip = Constant("music", 0.2f, 2.f);
  s->volume = 0.5f;
  s->Play();
  s->PlayOneShot(Constant("shot", 0.4f, 0.25f), 0.5f);
  s->PlayOneShot(Constant("shot", 0.4f, 0.25f), 1.f);
  EXPECT_EQ(eng::Audio::Mixer().playingCount(), 3);
  // The music gives 0.1, the first shot 0.4 times 0.5 times 0.5 = 0.1 and the second 0.2, so 0.4
  // in all. The scale given to a shot multiplies the source's volume and does not replace it.
  EXPECT_NEAR(Level(), 0.2f * 0.5f + 0.4f * 0.25f + 0.4f * 0.5f, 1e-5f);
  // One-shots never loop, whatever the source's flag says.
  s->loop = true;
  // 20 frames are about 0.33 s: past the end of both 0.25 s shots, well inside the 2 s music, so
  // one voice is left.
  AudioFrames(20);
  EXPECT_EQ(eng::Audio::Mixer().playingCount(), 1);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachAVoiceThatIsAlreadyPlaying) {
  eng::AudioSource* s = MakeSource();
  s->clip = Constant("tune", 0.4f, 2.f);
  s->Play();
  EXPECT_NEAR(Level(), 0.4f, 1e-5f);
  s->volume = 0.25f;
  // 0.4 times 0.25, with no new Play: the running voice itself must take the new volume.
  EXPECT_NEAR(Level(), 0.1f, 1e-5f);
  s->mute = true;
  EXPECT_NEAR(Level(), 0.f, 1e-6f);
  EXPECT_TRUE(s->isPlaying()) << "muting silences without stopping";
  s->mute = false;
  EXPECT_NEAR(Level(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnUntilTheLoopIsTurnedOff) {
  eng::AudioSource* s = MakeSource();
  s->clip = Constant("loop", 0.1f, 0.25f);
  s->loop = true;
  s->Play();
  // 120 frames are 2 s, eight times the length of the 0.25 s clip.
  AudioFrames(120);
  EXPECT_TRUE(s->isPlaying());
  s->loop = false;
  // Clearing the flag lets the current pass finish instead of cutting it. 16 frames, about 0.27 s,
  // outlast a whole pass, so the voice must have ended wherever in the clip it stood.
  AudioFrames(16);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeEvenWhileTheGameIsPaused) {
  eng::Time::SetTimeScale(0);
  eng::AudioSource* s = MakeSource();
  s->clip = Constant("pause", 0.1f, 0.5f);
  EXPECT_FLOAT_EQ(s->clip->length(), 0.5f);
  s->Play();
  // 29 frames are about 0.483 s, just short of the 0.5 s clip; the one frame after that reaches
  // its end. Game time stays at 0 throughout, so the clip cannot be following it.
  AudioFrames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(eng::Time::time, 0.f);
  AudioFrames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StoppingDisablingDeactivatingOrDestroyingSilencesEveryVoice) {
  struct Case {
    const char* how;
    // A plain function pointer is enough because the lambdas capture nothing; each gets its source
    // as the argument.
    void (*act)(eng::AudioSource&);
  };
  const Case cases[] = {
      {"Stop", [](eng::AudioSource& s) { s.Stop(); }},
      {"disable the component", [](eng::AudioSource& s) { s.SetEnabled(false); }},
      {"deactivate the object", [](eng::AudioSource& s) { s.gameObject().SetActive(false); }},
      {"destroy the object", [](eng::AudioSource& s) { eng::Object::Destroy(&s.gameObject()); }},
      {"destroy the component", [](eng::AudioSource& s) { eng::Object::Destroy(&s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    eng::AudioSource* s = MakeSource();
    s->clip = Constant("tune", 0.3f, 5.f);
    // The loop and the 5 s shot make sure neither voice can end by itself within the single frame
    // that follows, so a count of 0 must come from the action.
    s->loop = true;
    s->Play();
    s->PlayOneShot(Constant("shot", 0.3f, 5.f));
    ASSERT_EQ(eng::Audio::Mixer().playingCount(), 2);
    c.act(*s);
    AudioFrames(1);  // destruction happens at the end of the frame
    EXPECT_EQ(eng::Audio::Mixer().playingCount(), 0);
    // Gives the next case a fresh audio state, so a voice that survived here cannot spoil its
    // count of 2.
    eng::Audio::Reset();
  }
}

TEST_F(AudioSourceTest, AnInactiveSourceCannotPlayAndSaysSo) {
  eng::AudioSource* s = MakeSource("sleeping player");
  s->clip = Constant("tune", 0.3f, 1.f);
  s->gameObject().SetActive(false);
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(eng::Audio::Mixer().playingCount(), 0);
  // One warning for Play and one for PlayOneShot; the text names the object so that it can be
  // found in a scene.
  ASSERT_EQ(CountLogs(eng::LogType::Warning), 2);
  EXPECT_NE(logs.front().message.find("sleeping player"), std::string::npos) << logs.front().message;
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
  eng::GameObject* g = eng::GameObject::Create("ambience");
  // The object is inactive while the component is added, so the source is not enabled before its
  // clip and flag are set.
  g->SetActive(false);
  auto* s = g->AddComponent<eng::AudioSource>();
  s->clip = Constant("wind", 0.1f, 1.f);
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Activating a second time must start the clip again: the flag works at each enabling, not just
  // the first.
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheFrameReportsTheClipsStartedInIt) {
  eng::AudioSource* a = MakeSource("a");
  eng::AudioSource* b = MakeSource("b");
  a->clip = Constant("click", 0.1f, 0.1f);
  b->clip = Constant("thump", 0.1f, 0.1f);
  a->Play();
  b->Play();
  AudioFrames(1);
  // The names come in the order of the Play calls, not grouped by source.
  EXPECT_EQ(eng::Audio::StartedLastFrame(), (std::vector<std::string>{"click", "thump"}));
  AudioFrames(1);
  EXPECT_TRUE(eng::Audio::StartedLastFrame().empty());
  a->PlayOneShot(Constant("chime", 0.1f, 0.1f));
  // Two separate records are checked here. The taken list gathers names over frames until somebody
  // takes it and already holds the chime before the next audio update. The per-frame list covers
  // one frame, and taking from the other leaves it alone, so the chime still shows up there
  // afterwards.
  EXPECT_EQ(eng::Audio::TakeStarted(), (std::vector<std::string>{"click", "thump", "chime"}));
  AudioFrames(1);
  EXPECT_EQ(eng::Audio::StartedLastFrame(), (std::vector<std::string>{"chime"}));
  EXPECT_TRUE(eng::Audio::TakeStarted().empty());
}

// Names pile up when nobody takes them (a headless battle never does); a late take still gets
// exactly the newest ones, in order, however many frames they came over.
TEST_F(AudioSourceTest, TakingStartedNamesLateGivesTheNewestInOrder) {
  eng::AudioSource* a = MakeSource("a");
  const size_t cap = eng::AudioMixer::kMaxStartedNames;
  // The counts sit on both sides of the limit and of its double, where trimming a growing list is
  // easiest to get wrong by one.
  for (size_t taken : {cap - 1, cap, cap + 1, 2 * cap - 1, 2 * cap, 3 * cap + 7}) {
    SCOPED_TRACE(taken);
    // Drops what an earlier round may have left, so the names counted below are this round's own.
    eng::Audio::TakeStarted();
    for (size_t i = 0; i < taken; ++i) {
      a->PlayOneShot(Constant("n" + std::to_string(i), 0.1f, 0.01f));
      if (i % 3 == 2) AudioFrames(1);  // some frames start several, some one
    }
    std::vector<std::string> want;
    // With one start more than the limit, the wanted names begin at n1: the oldest is lost and the
    // newest is kept. Up to the limit they begin at n0.
    for (size_t i = taken > cap ? taken - cap : 0; i < taken; ++i) want.push_back("n" + std::to_string(i));
    EXPECT_EQ(eng::Audio::TakeStarted(), want);
    EXPECT_TRUE(eng::Audio::TakeStarted().empty());
  }
}

// Environment variable set for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may no longer hold it once setenv
    // has run.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again; setting it to an empty string would not
    // be the same thing.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // The pointer is kept, not the text, so the name must outlive this object; a string literal
  // does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(AudioSourceTest, WithoutAnAudioDeviceTheGameFallsBackToSilenceAndSaysWhy) {
  // Must be set before Open, since SDL picks its driver from this variable when its audio starts.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(eng::Audio::Open(eng::AudioBackendKind::Sdl), eng::AudioBackendKind::Null);
  EXPECT_STREQ(eng::Audio::Backend().name(), "null");
  EXPECT_FALSE(eng::Audio::Backend().hasDevice());
  ASSERT_EQ(CountLogs(eng::LogType::Warning), 1);
  EXPECT_NE(logs.front().message.find("without sound"), std::string::npos) << logs.front().message;
  // Sound still keeps time without a device.
  eng::AudioSource* s = MakeSource();
  s->clip = Constant("tune", 0.1f, 0.25f);
  s->Play();
  // 15 frames are exactly the clip's 0.25 s, so the voice ends on time although nothing is heard.
  AudioFrames(15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheSdlDeviceIsFedFromTheMixer) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  if (eng::Audio::Open(eng::AudioBackendKind::Sdl) != eng::AudioBackendKind::Sdl)
    GTEST_SKIP() << "this SDL has no dummy audio driver";
  EXPECT_STREQ(eng::Audio::Backend().name(), "sdl");
  eng::AudioSource* s = MakeSource();
  // 30 s is long enough that filling the device queue ahead cannot run the clip to its end.
  s->clip = Constant("tune", 0.1f, 30.f);
  s->Play();
  AudioFrames(3);
  // The first pump fills the device queue ahead of time, so the voice has moved on.
  EXPECT_GT(s->time(), 0.f);
  EXPECT_TRUE(s->isPlaying());
  eng::Audio::Reset();
  EXPECT_STREQ(eng::Audio::Backend().name(), "null");
}

}  // namespace
