// The game-over and pause panels of the real battle scene, driven through the script
// protocol, and the label rules on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/framework/EventChannels.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/UI_GameOver.h"
#include "support/BattleFixture.h"

namespace {

using game::UI_GameOver;

// Checks the static label functions on plain values first, then loads the GamePlay scene and
// drives its panels with script commands. The scene tests act through Run, direct broadcasts or
// slider calls, and read results from the driver's JSON dump, the panel component and the game's
// singletons. They share the global time scale, which the panels set to 0 while open, so the
// fixture puts it back to 1 after each test.
TEST(UI_GameOverLabels, PercentIsSinglePrecisionRoundedHalfToEven) {
  struct Case {
    float value;
    const char* label;
  };
  // Three inputs fall on exact halves once multiplied by 100 in float: 12.5 goes to 12, 28.5 to 28
  // and 57.5 to 58, each to the even neighbour. Rounding halves up would give 13 and 29. In double
  // precision 0.575f times 100 stays just under 57.5 and would give 57.
  const Case cases[] = {{0, "0"}, {0.125f, "12"}, {0.285f, "28"}, {0.575f, "58"}, {0.5f, "50"}, {1, "100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UI_GameOver::PercentLabel(c.value), c.label);
  }
}

TEST(UI_GameOverLabels, TimeShowsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* label;
  };
  // Fractions are cut, not rounded: 59.9 stays at 59 seconds and 125.7 becomes 2 * 60 + 5. Minutes
  // run on past 59 with no hours part, and a negative time shows as zero.
  const Case cases[] = {{0, "0分0秒"},      {59.9f, "0分59秒"}, {60, "1分0秒"},
                        {125.7f, "2分5秒"}, {3600, "60分0秒"},  {-3, "0分0秒"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(UI_GameOver::TimeLabel(c.seconds), c.label);
  }
}

// The bound is inclusive: 3999 still gets the first message and 4000 the second.
TEST(UI_GameOverLabels, ClosingMessageTurnsAtFourThousand) {
  EXPECT_EQ(UI_GameOver::ClosingMessage(0), "更多残像入侵了Embervale......");
  EXPECT_EQ(UI_GameOver::ClosingMessage(3999), "更多残像入侵了Embervale......");
  EXPECT_EQ(UI_GameOver::ClosingMessage(4000), "成功为Embervale争取了更多时间！");
}

class UI_GameOverScene : public testsupport::BattleFixture {
 protected:
  // The base class seeds the random generator with this 3 in SetUp, so every test here starts from
  // the same random state.
  UI_GameOverScene() : BattleFixture(3) {}
  void SetUp() override {
    // Must come first: it installs the content and the frame-stepping host that Run relies on.
    BattleFixture::SetUp();
    Run("scene GamePlay\nframes 2");
    // The component belongs to the loaded scene, so the tests that reload or leave the scene check
    // the dump instead of this pointer.
    ui = eng::GameObject::Find("GameOverCanvas")->GetComponent<UI_GameOver>();
  }
  void TearDown() override {
    eng::Time::SetTimeScale(1);
    BattleFixture::TearDown();
  }
  static int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  // Covers the current frame only, so read it before running further frames.
  static std::vector<std::string> SoundsNow() { return game::AudioManager::Instance()->SFXStartedThisFrame(); }
  UI_GameOver* ui = nullptr;
};

TEST_F(UI_GameOverScene, EnemyAtTheLineEndsTheBattleWithClockAndScore) {
  game::GameManager* gm = game::GameManager::Instance();
  // Set before the enemy arrives, because the result panel takes its text from the score; 4000 is
  // the lowest score that earns the second message.
  gm->gameScore = 4000;
  Run("enemy Enemy_Grindle 2 -5.0\nframes 3");
  nlohmann::json d = eng::Driver::Dump();
  ASSERT_TRUE(d["ui"]["gameOver"].get<bool>());
  EXPECT_FALSE(d["ui"]["paused"].get<bool>());
  EXPECT_TRUE(gm->isGameOver);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(d["ui"]["time"], UI_GameOver::TimeLabel(gm->GAMETime));
  EXPECT_EQ(d["ui"]["score"], "4000");
  EXPECT_EQ(d["ui"]["message"], "成功为Embervale争取了更多时间！");
  // Nothing moves afterwards, and Esc does not open the pause panel over the result.
  const float clock = gm->GAMETime;
  Run("key escape\nframes 30");
  EXPECT_FLOAT_EQ(gm->GAMETime, clock);
  EXPECT_FALSE(ui->IsPaused());
}

TEST_F(UI_GameOverScene, ACrestmawKilledByItsRowsCartDoesNotEndTheBattle) {
  // A mend: the cart kills it as it dashes; the corpse, carried on to x -5.0 while it dies,
  // touched the line and ended the battle at 3.3 s.
  Run("enemy Enemy_Crestmaw 2 -3.5\nseconds 6");
  nlohmann::json d = eng::Driver::Dump();
  EXPECT_FALSE(d["ui"]["gameOver"].get<bool>());
  EXPECT_FALSE(game::GameManager::Instance()->isGameOver);
  for (const auto& e : d["enemies"]) EXPECT_NE(e["key"], "Enemy_Crestmaw") << "it died and went back to its pool";
}

TEST_F(UI_GameOverScene, UndefendedBattleEndsWithMatchingClockAndMessage) {
  // No hero is placed: the row carts clear one enemy each, then an enemy reaches the wall.
  game::GameManager* gm = game::GameManager::Instance();
  // Stops after 600 one-second steps, so a battle that never ends fails the assertion below
  // instead of looping forever.
  for (int i = 0; i < 600 && !ui->IsGameOver(); ++i) Run("seconds 1");
  nlohmann::json d = eng::Driver::Dump();
  ASSERT_TRUE(d["ui"]["gameOver"].get<bool>());
  EXPECT_FLOAT_EQ(d["timeScale"].get<float>(), 0);
  const int clock = static_cast<int>(d["battle"]["clock"].get<float>());
  // Rebuilt by hand rather than with TimeLabel, which makes this an independent check of the
  // format.
  EXPECT_EQ(d["ui"]["time"], std::to_string(clock / 60) + "分" + std::to_string(clock % 60) + "秒");
  EXPECT_EQ(d["ui"]["score"], std::to_string(gm->gameScore));
  EXPECT_EQ(d["ui"]["message"], UI_GameOver::ClosingMessage(gm->gameScore));
  bool atTheWall = false;
  // The bound sits slightly to the right of x -5.0, where an enemy touches the line, and one enemy
  // past it is enough.
  for (const auto& e : d["enemies"]) atTheWall = atTheWall || e["x"].get<float>() < -4.9f;
  EXPECT_TRUE(atTheWall);
}

TEST_F(UI_GameOverScene, TwoBroadcastsInOneStepRunTheHandlerTwice) {
  game::GameManager::Instance()->gameScore = 3999;
  game::EventChannels::GameOver().Broadcast();
  game::EventChannels::GameOver().Broadcast();
  // No frame runs between the broadcasts, so both sounds are still in this frame's list. Each
  // broadcast calls the handler directly, and a second one is not swallowed.
  EXPECT_EQ(Count(SoundsNow(), "基础按钮.mp3"), 2);
  EXPECT_TRUE(ui->IsGameOver());
  nlohmann::json d = eng::Driver::Dump();
  EXPECT_EQ(d["ui"]["score"], "3999");
  EXPECT_EQ(d["ui"]["message"], "更多残像入侵了Embervale......");
}

TEST_F(UI_GameOverScene, PauseAndResumeByButtonsPlayTheirSoundsWhileTimeStands) {
  // A speed other than 1 shows what resuming does: it sets normal speed and does not bring back
  // the 2.5 from before the pause.
  eng::Time::SetTimeScale(2.5f);  // the speed slider's fast setting
  Run("click PauseButton");
  EXPECT_TRUE(ui->IsPaused());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(Count(SoundsNow(), "暂停界面弹出.mp3"), 1);
  Run("click PauseResumeButton");
  EXPECT_FALSE(ui->IsPaused());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  // The click and the closing sound were started at time scale 0.
  EXPECT_EQ(Count(SoundsNow(), "基础按钮.mp3"), 1);
  EXPECT_EQ(Count(SoundsNow(), "退出暂停界面.mp3"), 1);
}

TEST_F(UI_GameOverScene, EscapeTogglesThePauseAndLosingFocusPauses) {
  Run("key escape\nframes 1");
  EXPECT_TRUE(ui->IsPaused());
  Run("key escape\nframes 1");
  EXPECT_FALSE(ui->IsPaused());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  // Losing focus only ever pauses, unlike Esc, which toggles.
  Run("focus-lost\nframes 1");
  EXPECT_TRUE(ui->IsPaused());
  Run("focus-lost\nframes 1");  // already paused: stays paused
  EXPECT_TRUE(ui->IsPaused());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(UI_GameOverScene, VolumeSlidersUpdateLabelsSettingsAndMixer) {
  Run("click PauseButton");
  eng::Slider* music = ui->slider_bgm.Get();
  eng::Slider* effects = ui->slider_sfx.Get();
  ASSERT_TRUE(music && effects);
  // The handlers run inside SetValue, so no frame is needed before the checks. The two values
  // differ, so mixed-up sliders would show, and both are rounding halves: 57.5 gives 58 and 28.5
  // gives 28.
  effects->SetValue(0.575f);
  music->SetValue(0.285f);
  EXPECT_EQ(ui->sfxvt->text, "58");
  EXPECT_EQ(ui->bgmvt->text, "28");
  EXPECT_FLOAT_EQ(game::DataManager::Instance()->value_SFX, 0.575f);
  EXPECT_FLOAT_EQ(game::DataManager::Instance()->value_BGM, 0.285f);
  EXPECT_FLOAT_EQ(game::AudioManager::Instance()->CurrentVolume_SFX, 0.575f);
  EXPECT_FLOAT_EQ(game::AudioManager::Instance()->CurrentVolume_BGM, 0.285f);
}

TEST_F(UI_GameOverScene, RestartReloadsTheBattleAtNormalSpeed) {
  // Pausing first brings the time scale to 0, so the 1 expected below has to come from the
  // restart.
  Run("click PauseButton\nclick PauseRestartButton\nframes 2");
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  nlohmann::json d = eng::Driver::Dump();
  EXPECT_EQ(d["scene"], "GamePlay");
  EXPECT_FALSE(d["ui"]["paused"].get<bool>());
  EXPECT_LT(game::GameManager::Instance()->GAMETime, 0.5f);
}

TEST_F(UI_GameOverScene, MainMenuButtonLeavesTheBattle) {
  // Opens the result panel directly, without playing a battle to its end.
  game::EventChannels::GameOver().Broadcast();
  Run("click GameOverMenuButton\nframes 2");
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(eng::Driver::Dump()["scene"], "MainMenu");
}

}  // namespace
