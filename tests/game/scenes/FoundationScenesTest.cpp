// The launch, menu and battle scenes driven frame by frame, as the game runs them.
#include <gtest/gtest.h>

#include <set>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GenerateEnemyManager.h"
#include "support/EngineFixture.h"

namespace {

// Runs the scenes on the engine fixture with the game's content installed, which the scene names
// used below depend on. Most tests go through Load and then step frames themselves, so each frame
// count in a test is on top of the one that Load has already run.
class FoundationScenesTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content::Install();
  }
  // The active scene is checked only after a frame has run on the request. The helper returns void
  // because the ASSERT macros need that, and a failed one leaves just this helper, not the test
  // that called it.
  void Load(const std::string& scene) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    Frames(1);
    ASSERT_EQ(eng::SceneManager::GetActiveScene().name, scene);
  }
  // Matches the whole name and adds each comparison as 0 or 1. A result above 1 for a manager
  // means a copy that a later scene brought along is still alive.
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (eng::GameObject* g : eng::World::AllObjects()) n += g->name == name;
    return n;
  }
};

TEST_F(FoundationScenesTest, TheBuildListStartsWithLaunchThenTheMenu) {
  EXPECT_EQ(eng::SceneManager::GetSceneName(0), "Launch");
  EXPECT_EQ(eng::SceneManager::GetSceneName(1), "MainMenu");
  EXPECT_GE(eng::SceneManager::GetBuildIndex("GamePlay"), 2);
}

TEST_F(FoundationScenesTest, SortingLayersRunFromTheBackRowToTheFront) {
  Load("Launch");
  // From back to front: within a row the plant layer lies under the zombie layer, and a higher row
  // number lies behind a lower one. Each name is compared with the one before it, so Plant_5 <
  // Zombie_5 < Plant_4 must hold strictly, while other layers may sit in between.
  std::vector<std::string> order = {"Background", "Plant_5",  "Zombie_5", "Plant_4",  "Zombie_4",
                                    "Plant_3",    "Zombie_3", "Plant_2",  "Zombie_2", "Plant_1",
                                    "Zombie_1",   "Plant_0",  "Zombie_0", "Effect",   "UI"};
  for (size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_LT(eng::SortingLayer::IndexOf(order[i - 1]), eng::SortingLayer::IndexOf(order[i]));
  }
}

TEST_F(FoundationScenesTest, LaunchHandsOverToTheMenuWhoseButtonOpensTheBattle) {
  Load("Launch");
  game::DataManager* settings = game::DataManager::Instance();
  game::AudioManager* audio = game::AudioManager::Instance();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(audio, nullptr);
  // A mark on the first settings object: if a later scene's copy took over, this value would be
  // gone when it is read again in the battle.
  settings->value_SFX = 0.25f;
  Frames(7);
  ASSERT_EQ(eng::SceneManager::GetActiveScene().name, "MainMenu");
  eng::GameObject* start = eng::GameObject::Find("StartButton");
  ASSERT_NE(start, nullptr);
  // Invokes the click directly, so neither the pointer nor the button's place on the screen plays
  // a part here.
  start->GetComponent<eng::Button>()->onClick.Invoke();
  Frames(2);
  ASSERT_EQ(eng::SceneManager::GetActiveScene().name, "GamePlay");
  // The first settings and audio manager live on; the copies the later scenes carried are gone.
  EXPECT_EQ(game::DataManager::Instance(), settings);
  EXPECT_EQ(game::AudioManager::Instance(), audio);
  EXPECT_FLOAT_EQ(settings->value_SFX, 0.25f);
  // The pointer checks alone would not notice a second object living beside the first, so the
  // objects are counted too.
  EXPECT_EQ(CountNamed("DataManager"), 1);
  EXPECT_EQ(CountNamed("AudioManager"), 1);
}

TEST_F(FoundationScenesTest, TwoMinutesOfBattleReachTheSecondWave) {
  // Seeded before the load, so that random draws made while the scene is built also repeat from
  // run to run.
  eng::Random::InitState(1);
  Load("GamePlay");
  game::GameManager* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->CurrentSunValue(), 200);
  EXPECT_EQ(game::AudioManager::Instance()->CurrentBGMName(), "Hollowmere.mp3");
  eng::GameObject* banner = eng::GameObject::Find("WaveBanner");
  EXPECT_EQ(banner, nullptr);  // hidden until a level advances

  bool bannerSeen = false;
  // 120 * 60 = 7200 frames, which the check on GAMETime below expects to come to 120 seconds, or
  // 1/60 second a frame. The banner is polled on each frame because it need not still be up when
  // the loop ends.
  for (int frame = 0; frame < 120 * 60; ++frame) {
    Frames(1);
    if (auto text = gm->BannerText(); text && *text == "第2波攻势") bannerSeen = true;
  }
  EXPECT_GE(gm->currentGameLevel, 2);
  EXPECT_TRUE(bannerSeen);
  // Has to stop the test when it fails, since front() on an empty vector is undefined.
  ASSERT_FALSE(gm->bannersShown.empty());
  EXPECT_EQ(gm->bannersShown.front(), "第2波攻势");
  EXPECT_NEAR(gm->GAMETime, 120.f, 0.1f);

  auto* gen = eng::GameObject::Find("GenerateEnemyManager")->GetComponent<game::GenerateEnemyManager>();
  ASSERT_GE(gen->batchHistory().size(), 5u);
  for (const std::vector<int>& batch : gen->batchHistory()) {
    // A set drops duplicates, so equal sizes mean no row occurs twice in a batch: {2, 2} would
    // give 1 against 2.
    EXPECT_EQ(std::set<int>(batch.begin(), batch.end()).size(), batch.size());
    for (int row : batch) EXPECT_TRUE(row >= 0 && row < 6);
  }

  nlohmann::json dump = eng::Driver::Dump();
  ASSERT_TRUE(dump.contains("battle"));
  EXPECT_EQ(dump["battle"]["level"], gm->currentGameLevel);
  EXPECT_EQ(dump["battle"]["sun"], gm->CurrentSunValue());
  EXPECT_EQ(dump["audio"]["bgm"], "Hollowmere.mp3");
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 0);
}

TEST_F(FoundationScenesTest, EveryFoundationSceneShowsTheLastErrorToTesters) {
  for (const char* scene : {"Launch", "MainMenu", "GamePlay"}) {
    SCOPED_TRACE(scene);
    eng::World::Reset();
    Load(scene);
    // The scene's name is part of the message, so text left from an earlier pass cannot match. No
    // frame runs before the label is read, so it has to change as the error is logged.
    eng::Log::Error(std::string("broken in ") + scene);
    eng::GameObject* label = eng::GameObject::Find("ExceptionLogText");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetComponent<eng::Text>()->text.find(std::string("broken in ") + scene), std::string::npos);
  }
}

TEST_F(FoundationScenesTest, RestartingTheBattleBuildsAFreshManagerAndKeepsTheAudio) {
  Load("GamePlay");
  game::GameManager* first = game::GameManager::Instance();
  // Kept as a number because the first manager should not be touched after the restart, and a new
  // object could even be given the same address.
  uint64_t firstId = first->GetInstanceID();
  game::AudioManager* audio = game::AudioManager::Instance();
  // Both values differ from a fresh battle's level 1 and 200 sun, so any state carried over would
  // show.
  first->currentGameLevel = 4;
  first->SetCurrentSunValue(900);
  first->RE();
  Frames(2);
  game::GameManager* second = game::GameManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_EQ(second->currentGameLevel, 1);
  EXPECT_EQ(second->CurrentSunValue(), 200);
  EXPECT_EQ(game::AudioManager::Instance(), audio);
  EXPECT_EQ(CountNamed("AudioManager"), 1);
  // The new scene's pool serves the effects of the surviving audio manager.
  audio->PlaySFX("InGame", "放置角色.mp3");
  // Read in the same frame as the call. Comparing the whole list also rules out any other effect
  // started in this frame.
  EXPECT_EQ(audio->SFXStartedThisFrame(), (std::vector<std::string>{"放置角色.mp3"}));
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 0);
}

}  // namespace
