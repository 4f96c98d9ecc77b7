// The main menu of the real game, driven through the script protocol: what it shows of the
// stored settings, when it tells the audio manager, the music panel and the link button.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/menu/HowToPlay.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/manager/DataManager.h"
#include "game/ui/UI_MainMenu.h"
#include "support/BattleFixture.h"

namespace {

class UI_MainMenuTest : public testsupport::BattleFixture {
 protected:
  // The launch scene makes the settings and the audio manager, as at program start.
  void SetUp() override {
    BattleFixture::SetUp();
    Run("scene Launch\nframes 1");
    settings = game::DataManager::Instance();
    audio = game::AudioManager::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(audio, nullptr);
  }
  void OpenMenu() { Run("scene MainMenu\nframes 1"); }
  template <class T>
  static T* Named(const std::string& name) {
    eng::GameObject* g = eng::GameObject::Find(name);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static std::string TextOf(const std::string& name) {
    auto* t = Named<eng::Text>(name);
    return t ? t->text : "(none)";
  }
  game::DataManager* settings = nullptr;
  game::AudioManager* audio = nullptr;
};

TEST_F(UI_MainMenuTest, OpeningShowsTheStoredVolumesAsPercentButLeavesTheAudioManagerAlone) {
  struct Case {
    float stored;
    const char* label;
  } cases[] = {{0.125f, "12"}, {0.285f, "28"}, {0.575f, "58"}, {1, "100"}, {0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    settings->value_BGM = c.stored;
    settings->value_SFX = 1 - c.stored;
    audio->SetBGMVolume(0.9f);
    audio->SetSFXVolume(0.8f);
    OpenMenu();
    EXPECT_EQ(TextOf("MenuMusicPercent"), c.label);
    EXPECT_FLOAT_EQ(Named<eng::Slider>("MenuMusicSlider")->value(), c.stored);
    EXPECT_FLOAT_EQ(Named<eng::Slider>("MenuSfxSlider")->value(), 1 - c.stored);
    // Setting the sliders ran no handler: the stored values and the manager's are untouched.
    EXPECT_FLOAT_EQ(settings->value_BGM, c.stored);
    EXPECT_FLOAT_EQ(audio->CurrentVolume_BGM, 0.9f);
    EXPECT_FLOAT_EQ(audio->CurrentVolume_SFX, 0.8f);
  }
}

TEST_F(UI_MainMenuTest, MovingASliderUpdatesLabelSettingAndAudioManagerTogether) {
  OpenMenu();
  auto* music = Named<eng::Slider>("MenuMusicSlider");
  auto* effects = Named<eng::Slider>("MenuSfxSlider");
  float heardMusic = -1, heardEffects = -1;
  // A listener added after the menu's own sees everything already done in the same event.
  music->onValueChanged.AddListener([&](float) { heardMusic = audio->CurrentVolume_BGM; });
  effects->onValueChanged.AddListener([&](float) { heardEffects = audio->CurrentVolume_SFX; });
  music->SetValue(0.285f);
  EXPECT_EQ(TextOf("MenuMusicPercent"), "28");
  EXPECT_FLOAT_EQ(settings->value_BGM, 0.285f);
  EXPECT_FLOAT_EQ(heardMusic, 0.285f);
  EXPECT_FLOAT_EQ(audio->BGMPlayer()->volume, 0.285f);
  effects->SetValue(0.575f);
  EXPECT_EQ(TextOf("MenuSfxPercent"), "58");
  EXPECT_FLOAT_EQ(settings->value_SFX, 0.575f);
  EXPECT_FLOAT_EQ(heardEffects, 0.575f);
  // Through the pointer too: a press in the middle of the slider is one half.
  Run("click MenuMusicSlider");
  EXPECT_EQ(TextOf("MenuMusicPercent"), "50");
  EXPECT_FLOAT_EQ(audio->CurrentVolume_BGM, 0.5f);
}

TEST_F(UI_MainMenuTest, EachMusicToggleLeavesExactlyItsOwnFlagAndPlaysItsTrack) {
  OpenMenu();
  EXPECT_EQ(eng::Driver::Dump()["audio"]["bgm"], "MainMenu.mp3");
  EXPECT_TRUE(Named<eng::Toggle>("MusicToggle_Hollowmere")->isOn());
  struct Case {
    const char* toggle;
    const char* track;
    bool game::DataManager::*flag;
  } cases[] = {{"MusicToggle_Cindergate", "Cindergate.mp3", &game::DataManager::IsCindergate},
               {"MusicToggle_Starfallow", "Starfallow.mp3", &game::DataManager::IsStarfallow},
               {"MusicToggle_Hollowmere", "Hollowmere.mp3", &game::DataManager::IsHollowmere},
               {"MusicToggle_Hollowmere", "Hollowmere.mp3", &game::DataManager::IsHollowmere}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    eng::Audio::Update(0.5f);  // let the playing track run a little
    Run(std::string("click ") + c.toggle);
    EXPECT_TRUE(settings->*c.flag);
    EXPECT_EQ(settings->IsHollowmere + settings->IsCindergate + settings->IsStarfallow, 1);
    EXPECT_EQ(audio->CurrentBGMName(), c.track);
    // The click's own frames move the clock a little; the half second before is gone.
    EXPECT_LT(audio->BGMPlayer()->time(), 0.1f) << "the chosen track starts from its beginning";
    for (const char* t : {"MusicToggle_Hollowmere", "MusicToggle_Cindergate", "MusicToggle_Starfallow"})
      EXPECT_EQ(Named<eng::Toggle>(t)->isOn(), std::string(t) == c.toggle) << t;
    EXPECT_EQ(eng::Driver::Dump()["menu"]["track"], c.track);
  }
}

TEST_F(UI_MainMenuTest, TheMenuMirrorsAStoredChoiceWithoutPlayingIt) {
  settings->SetBgm();
  settings->BGMY();
  OpenMenu();
  EXPECT_TRUE(Named<eng::Toggle>("MusicToggle_Starfallow")->isOn());
  EXPECT_FALSE(Named<eng::Toggle>("MusicToggle_Hollowmere")->isOn());
  EXPECT_EQ(audio->CurrentBGMName(), "MainMenu.mp3");
  nlohmann::json menu = eng::Driver::Dump()["menu"];
  EXPECT_EQ(menu["track"], "Starfallow.mp3");
  EXPECT_FLOAT_EQ(menu["music"].get<float>(), settings->value_BGM);
  EXPECT_FLOAT_EQ(menu["sfx"].get<float>(), settings->value_SFX);
}

TEST_F(UI_MainMenuTest, TheLinkButtonOpensTheShippedHowToPlayPageThroughTheSafeOpener) {
  OpenMenu();
  auto* menu = Named<game::UI_MainMenu>("MainMenuCanvas");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->url, content::HowToPlayURL());
  ASSERT_TRUE(std::filesystem::exists(content::HowToPlayFolder() + "/index.html"))
      << "the build puts the page beside the executable";
  logs.clear();
  Run("click LinkButton");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.back().message, "Would open " + menu->url + " (no window)");
  // Another address set on the menu goes through the same checks.
  menu->url = "file:///etc/passwd";
  logs.clear();
  Run("click LinkButton");
  ASSERT_EQ(CountLogs(eng::LogType::Warning), 1);
  EXPECT_EQ(logs.back().message.rfind("Refusing to open", 0), 0u);
}

TEST_F(UI_MainMenuTest, EnterStartsTheBattleAndTheQuitButtonQuits) {
  OpenMenu();
  Run("key enter\nframes 2");
  EXPECT_EQ(eng::Driver::Dump()["scene"], "GamePlay");
  EXPECT_EQ(eng::Driver::Dump()["menu"], nullptr);
  OpenMenu();
  Run("hover QuitButton\nframes 1\npress\nframes 1\nrelease\nframes 1");
  EXPECT_TRUE(eng::Application::quitRequested());
  eng::Application::Reset();
}

}  // namespace
