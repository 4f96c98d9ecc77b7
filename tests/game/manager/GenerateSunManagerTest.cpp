/*
 * Checks how the sun generator picks a place and an interval for each falling sun, and how a level
 * change reaches it. SetUp gives it a two-row table, a pooled sun template and a channel. A
 * broadcast on that channel makes the generator read the current level's range again, while the
 * interval already running stays as drawn. The tests therefore set the level on gm first and
 * broadcast second.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/framework/EventChannel.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GameManager.h"
#include "game/manager/GenerateSunManager.h"
#include "support/EngineFixture.h"

namespace {

class GenerateSunManagerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Random::InitState(11);
    // The template starts with isSkySun off, so a sun found with it on must have been switched by
    // the generator.
    sunPrefab = eng::Resources::AddPrefab("Prefabs/Test/SkySun", [](eng::GameObject& root) {
      root.AddComponent<eng::BoxCollider2D>();
      root.AddComponent<game::Controller_Sun>()->isSkySun = false;  // the generator makes it fall
    });
    // Level 1 draws an interval between 6 and 9 s. Level 2 has equal ends, so its draw is exactly
    // 20 and can be compared without a tolerance.
    table.gameLevalDatas = {Row(1, 6, 9), Row(2, 20, 20)};
    gm = eng::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    auto* pools = eng::GameObject::Create("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
    pools->vfx.push_back(game::ObjectPool(sunPrefab, 4));
    eng::World::BeginBuild();
    gen = eng::GameObject::Create("GenerateSunManager")->AddComponent<game::GenerateSunManager>();
    gen->soData_GameLevelData = &table;
    gen->sunPrefab = sunPrefab;
    gen->evnet_UpdateSunGenerateData = &channel;
    gen->minGenerateRange = {-4, 3};
    gen->maxGenerateRange = {3, 3.5f};
    eng::World::EndBuild();
  }
  static game::GameLevalData Row(int level, float minSun, float maxSun) {
    game::GameLevalData r;
    r.name = level;
    r.minGenerateSun = minSun;
    r.maxGenerateSun = maxSun;
    return r;
  }
  // Suns waiting in the pool exist as objects too, so only those active in the hierarchy count as
  // falling.
  std::vector<game::Controller_Sun*> ActiveSuns() const {
    std::vector<game::Controller_Sun*> out;
    for (eng::GameObject* g : eng::World::AllObjects())
      if (auto* s = g->GetComponent<game::Controller_Sun>(); s && g->activeInHierarchy()) out.push_back(s);
    return out;
  }

  const eng::Prefab* sunPrefab = nullptr;
  game::SOData_GameLevelData table;
  game::VoidEventChannel channel;
  game::GameManager* gm = nullptr;
  game::GenerateSunManager* gen = nullptr;
};

TEST_F(GenerateSunManagerTest, FirstSunFallsInTheFirstFrameInsideTheRectangle) {
  Frames(1);
  std::vector<game::Controller_Sun*> suns = ActiveSuns();
  ASSERT_EQ(suns.size(), 1u);
  EXPECT_TRUE(suns[0]->isSkySun);
  eng::Vector3 p = suns[0]->transform().position();
  EXPECT_GE(p.x, -4);
  EXPECT_LE(p.x, 3);
  EXPECT_GE(p.y, 3);
  EXPECT_LE(p.y, 3.5f);
  EXPECT_EQ(p.z, -5);
  EXPECT_EQ(gen->minGenerateSun, 6);
  EXPECT_EQ(gen->maxGenerateSun, 9);
  EXPECT_GE(gen->maxTime, 6);
  EXPECT_LE(gen->maxTime, 9);
}

TEST_F(GenerateSunManagerTest, LevelAdvanceKeepsTheRunningIntervalAndChangesTheNext) {
  Frames(1);
  float running = gen->maxTime;
  gm->currentGameLevel = 2;
  channel.Broadcast();
  EXPECT_EQ(gen->minGenerateSun, 20);
  EXPECT_EQ(gen->maxTime, running);
  // The interval already drawn ends as drawn...
  int frames = 0;
  // The second sun marks the end of the first interval. The cap of 1800 frames is 30 s, far above
  // the 9 s maximum.
  while (ActiveSuns().size() < 2 && frames < 60 * 30) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(ActiveSuns().size(), 2u);
  EXPECT_NEAR(frames / 60.f, running, 2.f / 60);
  // ...and the next one comes from the new level's row.
  EXPECT_EQ(gen->maxTime, 20);
}

TEST_F(GenerateSunManagerTest, LevelWithoutARowKeepsTheRange) {
  Frames(1);
  // The table stops at level 2, so the broadcast finds no row and the range of level 1 has to
  // survive.
  gm->currentGameLevel = 99;
  channel.Broadcast();
  EXPECT_EQ(gen->minGenerateSun, 6);
  EXPECT_EQ(gen->maxGenerateSun, 9);
}

TEST_F(GenerateSunManagerTest, DisabledGeneratorNoLongerListens) {
  Frames(1);
  gen->SetEnabled(false);
  gm->currentGameLevel = 2;
  channel.Broadcast();
  // Had the broadcast been heard, this would be 20, the minimum of level 2.
  EXPECT_EQ(gen->minGenerateSun, 6);
}

TEST_F(GenerateSunManagerTest, TemplateWithoutAPoolIsReportedOnce) {
  // This template has neither a pool nor a sun component. Setting maxTime to 0 makes a sun due at
  // once, and doing it again forces a second attempt, which must not log another error.
  gen->sunPrefab = eng::Resources::AddPrefab("Prefabs/Test/Unpooled", [](eng::GameObject&) {});
  gen->maxTime = 0;
  Frames(1);
  gen->maxTime = 0;
  Frames(3);
  EXPECT_EQ(CountLogs(eng::LogType::Error), 1);
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 0);
  EXPECT_TRUE(ActiveSuns().empty());
}

}  // namespace
