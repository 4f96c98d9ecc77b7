/*
 * Checks the launch screen's timed hand-over to the main menu and the music flags of the settings
 * object. The launch tests watch the pending scene index, where -1 means no load is waiting; a
 * load requested in one frame is carried out in the next. The settings tests work on a fresh
 * DataManager, whose default track is set by its first frame.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/manager/DataManager.h"
#include "game/manager/LaunchManager.h"
#include "support/EngineFixture.h"

namespace {

class LaunchAndSettingsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content::Install();  // the build list: Launch, MainMenu, GamePlay
  }
};

TEST_F(LaunchAndSettingsTest, LaunchHandsOverToSceneOneAfterATenthOfASecond) {
  auto* launch = eng::GameObject::Create("LaunchManager")->AddComponent<game::LaunchManager>();
  Frames(5);  // 5/60 s
  EXPECT_EQ(eng::World::pendingSceneLoad(), -1);
  EXPECT_LT(launch->launchTime, 0.1f);
  Frames(1);  // 6/60 s reaches 0.1
  EXPECT_EQ(eng::World::pendingSceneLoad(), 1);
  Frames(1);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, 1);
}

// 120 frames would be two seconds at normal speed, twenty times the launch delay. The scale is set
// through a static call, so it is put back to 1 before the test ends.
TEST_F(LaunchAndSettingsTest, LaunchNeverLeavesWhileTimeStandsStill) {
  eng::GameObject::Create("LaunchManager")->AddComponent<game::LaunchManager>();
  eng::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(eng::World::pendingSceneLoad(), -1);
  eng::Time::SetTimeScale(1);
}

TEST_F(LaunchAndSettingsTest, SettingsStartWithTheFirstTrackChosen) {
  auto* dm = eng::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
  EXPECT_FALSE(dm->IsHollowmere);
  Frames(1);
  EXPECT_TRUE(dm->IsHollowmere);
  EXPECT_TRUE(dm->gameObject().persistent());
}

TEST_F(LaunchAndSettingsTest, TrackOperationsOnlyTouchTheirFlags) {
  auto* dm = eng::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
  Frames(1);
  dm->BGMR();  // adds to whatever was set
  EXPECT_TRUE(dm->IsHollowmere);
  EXPECT_TRUE(dm->IsCindergate);
  // SetBgm clears the flags. Without it the next BGMR would leave IsHollowmere on, as the lines
  // above show.
  dm->SetBgm();
  dm->BGMR();
  EXPECT_FALSE(dm->IsHollowmere);
  EXPECT_TRUE(dm->IsCindergate);
  EXPECT_FALSE(dm->IsStarfallow);
  dm->BGMY();
  dm->BGMF();
  EXPECT_TRUE(dm->IsHollowmere && dm->IsCindergate && dm->IsStarfallow);
}

}  // namespace
