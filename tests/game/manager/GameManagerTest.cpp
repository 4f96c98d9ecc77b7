/*
 * Checks the battle manager against the objects it is wired to: the sun wallet, the game clock,
 * the wave banner, the music and the display toggle. Tests call Build themselves, because the
 * music flags must be known before the settings start. Build wires the manager in one block and
 * runs one frame, after which tests act from outside through the slider, the channel or the button
 * and read the result on the linked objects.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/EventChannel.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "support/AudioFixture.h"
#include "support/AudioKit.h"

namespace {

class GameManagerTest : public testsupport::AudioFixture {
 protected:
  // The battle manager with its settings, audio, banner, slider and toggle, with the given
  // extra music tracks chosen (the settings' start always adds the first).
  void Build(bool cindergate = false, bool starfallow = false) {
    eng::World::BeginBuild();
    eng::GameObject* settings = eng::GameObject::Create("DataManager");
    dm = settings->AddComponent<game::DataManager>();
    dm->IsCindergate = cindergate;
    dm->IsStarfallow = starfallow;
    kit.Build();
    banner = eng::GameObject::Create("WaveBanner");
    bannerText = eng::GameObject::Create("WaveBannerText", &banner->transform())->AddComponent<eng::Text>();
    banner->SetActive(false);
    slider = eng::GameObject::Create("SpeedSlider")->AddComponent<eng::Slider>();
    button = eng::GameObject::Create("DisplayToggle")->AddComponent<eng::Button>();
    wd = eng::GameObject::Create("FieldGuides");
    wd->SetActive(false);
    gm = eng::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // Linked before the block ends, so the channel is there when the manager is enabled and begins
    // to listen.
    gm->evnet_UpdateSunGenerateData = &channel;
    gm->bctext = banner;
    gm->bc = bannerText;
    gm->_slider = slider;
    gm->_button = button;
    gm->WD = wd;
    eng::World::EndBuild();
    // Empties the list of started sounds, so what is read after Build comes from the first frame
    // only.
    eng::Audio::Mixer().TakeStartedThisFrame();
    Frames(1);
  }

  testsupport::AudioKit kit;
  game::VoidEventChannel channel;
  game::DataManager* dm = nullptr;
  game::GameManager* gm = nullptr;
  eng::GameObject* banner = nullptr;
  eng::Text* bannerText = nullptr;
  eng::Slider* slider = nullptr;
  eng::Button* button = nullptr;
  eng::GameObject* wd = nullptr;
};

TEST_F(GameManagerTest, WalletStartsAt200AndClampsEveryWrite) {
  Build();
  EXPECT_EQ(gm->CurrentSunValue(), 200);
  struct Case {
    int32_t set;
    // Writes below 0 are stored as 0 and writes above 9999999 as 9999999; both limits themselves
    // pass unchanged.
    int32_t stored;
  } cases[] = {{-5, 0}, {10000000, 9999999}, {9999999, 9999999}, {0, 0}, {325, 325}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    gm->SetCurrentSunValue(c.set);
    EXPECT_EQ(gm->CurrentSunValue(), c.stored);
  }
  // The sum is made in 64 bits before clamping: 50 - 100 is -50, which becomes 0.
  EXPECT_EQ(game::GameManager::ClampSun(int64_t{50} - 100), 0);
}

TEST_F(GameManagerTest, SpeedSliderAndGameTimeDriveTheClock) {
  Build();
  slider->SetValue(0.5f);
  // The slider's value is scaled by ten, so halfway means five times normal speed.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 5.f);
  gm->GameTime(1);
  float before = gm->GAMETime;
  Frames(60);
  // 60 frames are one second at normal speed. A result near 5 would mean the slider's speed was
  // still in force.
  EXPECT_NEAR(gm->GAMETime - before, 1.f, 1e-3f);
  gm->GameTime(0);
  before = gm->GAMETime;
  Frames(30);
  EXPECT_FLOAT_EQ(gm->GAMETime, before);
  // The time scale belongs to the engine and not to this manager, so it is set running again after
  // the pause.
  gm->GameTime(1);
}

TEST_F(GameManagerTest, LevelAdvanceShowsTheBannerAndPlaysItsSound) {
  Build();
  EXPECT_FALSE(banner->activeSelf());
  gm->currentGameLevel = 2;  // the generator raises the level before it broadcasts
  channel.Broadcast();
  EXPECT_TRUE(banner->activeSelf());
  // The number is the level as it stands at the broadcast; the manager does not count waves
  // itself.
  EXPECT_EQ(bannerText->text, "第2波攻势");
  EXPECT_EQ(gm->BannerText().value_or(""), "第2波攻势");
  // Read with no frame run since the broadcast, while the sound still counts as started in this
  // frame.
  EXPECT_EQ(kit.manager->SFXStartedThisFrame(), (std::vector<std::string>{"残像突破防线.MP3"}));
}

TEST_F(GameManagerTest, DisabledManagerNoLongerHearsTheChannel) {
  Build();
  gm->SetEnabled(false);
  channel.Broadcast();
  EXPECT_FALSE(banner->activeSelf());
  gm->SetEnabled(true);
  channel.Broadcast();
  EXPECT_TRUE(banner->activeSelf());
  // Switching off and on again must leave one subscription; a second would handle each broadcast
  // twice.
  EXPECT_EQ(channel.ListenerCount(), 1u);
}

TEST_F(GameManagerTest, EveryChosenTrackIsRequestedInFlagOrder) {
  struct Case {
    bool cindergate, starfallow;
    std::vector<std::string> requests;
  } cases[] = {
      {false, false, {"Hollowmere.mp3"}},
      {true, false, {"Hollowmere.mp3", "Cindergate.mp3"}},
      {true, true, {"Hollowmere.mp3", "Cindergate.mp3", "Starfallow.mp3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requests.size());
    // World and audio are both cleared so that objects and tracks of the previous case cannot mix
    // into this one's requests.
    eng::World::Reset();
    eng::Audio::Reset();
    Build(c.cindergate, c.starfallow);
    EXPECT_EQ(eng::Audio::Mixer().TakeStartedThisFrame(), c.requests);
    // Each request replaces the one before, so the last chosen track is the one left playing.
    EXPECT_EQ(kit.manager->CurrentBGMName(), c.requests.back());
  }
}

TEST_F(GameManagerTest, DisplayToggleFlipsTheFlagAndTheObject) {
  Build();
  EXPECT_FALSE(dm->IsWD);
  button->onClick.Invoke();
  EXPECT_TRUE(dm->IsWD);
  EXPECT_TRUE(wd->activeSelf());
  // The second press must bring back both the flag and the object, which shows that they flip
  // together and stay in step.
  button->onClick.Invoke();
  EXPECT_FALSE(dm->IsWD);
  EXPECT_FALSE(wd->activeSelf());
}

}  // namespace
