// The whole loop of the game as a player goes through it, from the launch scene with no
// `scene` command: the menu, a chosen track and changed volumes, the battle with that
// track, pause and resume, a lost battle, and back to the menu with everything kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Driver.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "support/BattleFixture.h"

namespace {

class GameFlowScenarioTest : public testsupport::BattleFixture {
 protected:
  GameFlowScenarioTest() : BattleFixture(7) {}
  // As the program starts: the scene at build index 0, then only what a player does.
  void SetUp() override {
    BattleFixture::SetUp();
    ASSERT_TRUE(eng::SceneManager::LoadScene(0));
  }
  void TearDown() override {
    eng::Time::SetTimeScale(1);
    BattleFixture::TearDown();
  }
  static nlohmann::json D() { return eng::Driver::Dump(); }
  // Presses a slider at a fraction of its width.
  void PressSliderAt(const std::string& name, float fraction) {
    eng::GameObject* g = eng::GameObject::Find(name);
    ASSERT_NE(g, nullptr) << name;
    eng::Rect r = g->GetComponent<eng::RectTransform>()->ScreenRect();
    Run("pointer-screen " + std::to_string(r.x + r.width * fraction) + " " + std::to_string(r.y + r.height / 2) +
        "\nframes 1\npress\nframes 1\nrelease\nframes 1");
  }
};

TEST_F(GameFlowScenarioTest, LaunchMenuBattlePauseLossAndBackToTheMenuKeepVolumesAndTrack) {
  Run("frames 1");
  EXPECT_EQ(D()["scene"], "Launch");
  Run("frames 20");
  nlohmann::json d = D();
  ASSERT_EQ(d["scene"], "MainMenu");
  EXPECT_EQ(d["audio"]["bgm"], "MainMenu.mp3");
  EXPECT_EQ(d["menu"]["track"], "Hollowmere.mp3");
  EXPECT_FLOAT_EQ(d["menu"]["music"].get<float>(), 1);

  // Choose the second track and turn both volumes down.
  Run("click MusicToggle_Cindergate");
  EXPECT_EQ(D()["audio"]["bgm"], "Cindergate.mp3");
  Run("click MenuMusicSlider");
  PressSliderAt("MenuSfxSlider", 0.25f);
  d = D();
  EXPECT_EQ(d["menu"]["track"], "Cindergate.mp3");
  const float music = d["menu"]["music"], effects = d["menu"]["sfx"];
  EXPECT_FLOAT_EQ(music, 0.5f);
  EXPECT_NEAR(effects, 0.25f, 0.03f);

  // The battle plays the chosen track at the chosen volumes.
  Run("click StartButton\nframes 3");
  d = D();
  ASSERT_EQ(d["scene"], "GamePlay");
  EXPECT_EQ(d["audio"]["bgm"], "Cindergate.mp3");
  game::AudioManager* audio = game::AudioManager::Instance();
  EXPECT_FLOAT_EQ(audio->CurrentVolume_BGM, music);
  EXPECT_FLOAT_EQ(audio->CurrentVolume_SFX, effects);

  Run("click PauseButton");
  d = D();
  EXPECT_TRUE(d["ui"]["paused"].get<bool>());
  EXPECT_EQ(d["audio"]["bgm"], nullptr) << "the music stops while paused";
  EXPECT_FLOAT_EQ(d["timeScale"].get<float>(), 0);
  Run("click PauseResumeButton");
  d = D();
  EXPECT_FALSE(d["ui"]["paused"].get<bool>());
  EXPECT_EQ(d["audio"]["bgm"], "Cindergate.mp3");
  EXPECT_FLOAT_EQ(d["timeScale"].get<float>(), 1);

  // Lose: an enemy at the wall.
  Run("seconds 2\nenemy Enemy_Grindle 2 -5.0\nframes 3");
  ASSERT_TRUE(D()["ui"]["gameOver"].get<bool>());
  Run("click GameOverMenuButton\nframes 2");
  d = D();
  ASSERT_EQ(d["scene"], "MainMenu");
  EXPECT_EQ(d["audio"]["bgm"], "MainMenu.mp3") << "the menu plays its own theme, not the battle's track";
  EXPECT_EQ(d["menu"]["track"], "Cindergate.mp3");
  EXPECT_FLOAT_EQ(d["menu"]["music"].get<float>(), music);
  EXPECT_FLOAT_EQ(d["menu"]["sfx"].get<float>(), effects);
  EXPECT_FLOAT_EQ(d["timeScale"].get<float>(), 1);

  // A second battle still has them; leaving it from the pause panel brings the theme back.
  Run("click StartButton\nframes 3");
  EXPECT_EQ(D()["audio"]["bgm"], "Cindergate.mp3");
  Run("click PauseButton\nclick PauseMenuButton\nframes 2");
  d = D();
  ASSERT_EQ(d["scene"], "MainMenu");
  EXPECT_EQ(d["audio"]["bgm"], "MainMenu.mp3") << "no silent menu after the pause panel";
  EXPECT_FLOAT_EQ(d["menu"]["music"].get<float>(), music);
  EXPECT_EQ(CountLogs(eng::LogType::Error), 0);
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 0);
}

}  // namespace
