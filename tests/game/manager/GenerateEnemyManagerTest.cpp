#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/data/SOData_GameLevelData.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GenerateEnemyManager.h"
#include "support/EngineFixture.h"

namespace {

// waite is the pause in seconds before a level's first batch, and events is how many batches the
// level lasts. The weights used here add up to 100 and reach the slots as fractions, so 30 becomes
// 0.3.
game::GameLevalData Row(int level, int events, float waite, int minBatch, int maxBatch,
                        std::array<float, 5> weights = {100, 0, 0, 0, 0}) {
  game::GameLevalData r;
  r.id = "L" + std::to_string(level);
  r.name = level;
  r.totalGenratedNumber = events;
  r.minTime = 1;
  r.maxTime = 1;
  r.minGenratedNumber = minBatch;
  r.maxGenratedNumber = maxBatch;
  r.waiteTime = waite;
  r.minGenerateSun = 5;
  r.maxGenerateSun = 9;
  r.enemyType_Fizzlet = weights[0];
  r.enemyType_Grindle = weights[1];
  r.enemyType_Pruddle = weights[2];
  r.enemyType_Crestmaw = weights[3];
  r.enemyType_Thornvale = weights[4];
  return r;
}

class GenerateEnemyManagerTest : public testsupport::EngineFixture {
 protected:
  // A battle manager, pools of one stand-in enemy, and a generator over `rows` spawn points.
  void Build(std::vector<game::GameLevalData> levels, int rows = 6, int firstBatch = 1) {
    table.gameLevalDatas = std::move(levels);
    eng::World::BeginBuild();
    auto* pm = eng::GameObject::Create("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
    pm->enemy.push_back(game::ObjectPool(&enemy, 4));
    gm = eng::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    eng::GameObject* go = eng::GameObject::Create("GenerateEnemyManager");
    gen = go->AddComponent<game::GenerateEnemyManager>();
    gen->soData_GameLevelData = &table;
    gen->evnet_UpdateSunGenerateData = &channel;
    gen->currentGenratedNumber = firstBatch;
    for (int r = 0; r < rows; ++r) {
      eng::GameObject* p = eng::GameObject::Create("GeneratePoint_" + std::to_string(r), &go->transform());
      p->transform().SetPosition({3.f, -2.73f + 1.02f * r, 0});
      gen->genratedPoints.push_back(&p->transform());
    }
    // The seven slots share one prefab, so whichever slot is drawn, the enemy comes from the same
    // pool. The first five probabilities are replaced from the level row.
    for (int i = 0; i < 7; ++i) gen->generateObjects.push_back({&enemy, 0});
    gen->enemyType_GLQ = 0.11f;
    gen->enemyType_JR = 0.22f;
    progress = eng::GameObject::Create("Progress")->AddComponent<eng::Image>();
    gen->image_JDT = progress;
    eng::World::EndBuild();
    channel.AddListener(&advances, [this] { ++advances; });
  }
  // The pool is found by the prefab's address, so this works only after Build has registered it.
  // Dead references and enemies switched off in the pool are skipped.
  std::vector<eng::GameObject*> ActiveEnemies() const {
    std::vector<eng::GameObject*> out;
    for (const auto& ref : game::ObjectPoolManager::FindPool(&enemy)->queue)
      if (ref && ref->activeSelf()) out.push_back(ref.Get());
    return out;
  }

  eng::Prefab enemy{"StandIn", nullptr};
  game::SOData_GameLevelData table;
  game::VoidEventChannel channel;
  game::GameManager* gm = nullptr;
  game::GenerateEnemyManager* gen = nullptr;
  eng::Image* progress = nullptr;
  int advances = 0;
};

TEST_F(GenerateEnemyManagerTest, ABatchTakesDistinctRows) {
  eng::Random::InitState(11);
  Build({Row(1, 20, 0.5f, 5, 6), Row(2, 20, 1, 5, 6)}, 5, 5);
  Frames(31);  // the pause ends at 0.5 s and the first batch of five leaves at once
  ASSERT_EQ(gen->totalSpawnEvents(), 1);
  std::vector<int> rows = gen->lastBatchRows();
  ASSERT_EQ(rows.size(), 5u);
  // Five rows and a batch of five leave one possible set, so this proves no row repeats without
  // depending on the order drawn.
  EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), (std::set<int>{0, 1, 2, 3, 4}));
  std::vector<eng::GameObject*> spawned = ActiveEnemies();
  ASSERT_EQ(spawned.size(), 5u);
  std::set<float> ys;
  for (eng::GameObject* e : spawned) {
    // The points stand at x 3 but enemies appear at x 8: only the height follows the point,
    // lowered by 0.2, so row 0 gives -2.93.
    EXPECT_FLOAT_EQ(e->transform().position().x, 8.f);
    ys.insert(e->transform().position().y);
  }
  EXPECT_EQ(ys.size(), 5u);
  EXPECT_FLOAT_EQ(*ys.begin(), -2.73f - 0.2f);
  // Every later batch of this level is five again, each in distinct rows.
  for (int i = 0; i < 5; ++i) {
    Frames(61);
    std::vector<int> again = gen->lastBatchRows();
    EXPECT_EQ(std::set<int>(again.begin(), again.end()).size(), again.size());
  }
}

TEST_F(GenerateEnemyManagerTest, ABatchLargerThanTheRowsIsCutToOnePerRow) {
  // The first batch asks for three with two points present. Ten frames outlast the 0.1 s pause but
  // stay well short of the second event, a second later.
  Build({Row(1, 20, 0.1f, 3, 4), Row(2, 20, 1, 3, 4)}, 2, 3);
  Frames(10);
  EXPECT_EQ(gen->lastBatchRows().size(), 2u);
  EXPECT_GE(CountLogs(eng::LogType::Warning), 1);
}

TEST_F(GenerateEnemyManagerTest, LevelWeightsFillTheFirstFiveSlots) {
  Build({Row(1, 5, 10, 1, 2, {30, 0, 0, 70, 0}), Row(2, 5, 10, 1, 2)});
  Frames(1);
  // The last two slots hold enemyType_GLQ and enemyType_JR just as Build set them. They are not
  // scaled with the others, so the seven values add up to 1.33 here.
  const float expected[] = {0.3f, 0, 0, 0.7f, 0, 0.11f, 0.22f};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(gen->generateObjects[i].generateProbability, expected[i]);
  }
  EXPECT_EQ(gen->finalLeve, 2);
}

TEST_F(GenerateEnemyManagerTest, ALevelOfThreeEventsAdvancesOnTheThird) {
  Build({Row(1, 3, 0.5f, 1, 2), Row(2, 4, 7, 1, 2), Row(3, 4, 7, 1, 2)});
  Frames(1);
  int frames = 0;
  // Events fall about 0.5, 1.5 and 2.5 s in. Both loops share the 600-frame cap, which keeps a
  // stalled generator from hanging the test.
  while (gen->totalSpawnEvents() < 2 && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(gen->totalSpawnEvents(), 2);
  EXPECT_EQ(gm->currentGameLevel, 1);
  EXPECT_NEAR(progress->fillAmount(), 2.f / 3.f, 1e-5f);
  while (gen->totalSpawnEvents() < 3 && frames < 600) {
    Frames(1);
    ++frames;
  }
  // The frame of the third event: the level rises, the bar is back at 0, the channel spoke.
  EXPECT_EQ(gm->currentGameLevel, 2);
  EXPECT_EQ(gen->currentGenratedCount, 0);
  EXPECT_FLOAT_EQ(progress->fillAmount(), 0.f);
  EXPECT_EQ(advances, 1);
  EXPECT_FALSE(gen->canGenerating);
  EXPECT_FLOAT_EQ(gen->waititingTime, 7.f);
  EXPECT_EQ(gen->totalGenratedNumber, 4);
  Frames(6 * 60);  // the next level's pause holds the spawns back
  EXPECT_EQ(gen->totalSpawnEvents(), 3);
}

TEST_F(GenerateEnemyManagerTest, TheFirstEventComesWhenThePauseEnds) {
  Build({Row(1, 5, 0.51f, 1, 2), Row(2, 5, 1, 1, 2)});
  Frames(30);  // 0.5 s counted down, 0.01 s of pause left
  EXPECT_EQ(gen->totalSpawnEvents(), 0);
  // 0.51 s less 31 frames of 1/60 s is just below zero, so this frame spawns.
  Frames(1);
  EXPECT_EQ(gen->totalSpawnEvents(), 1);
  EXPECT_EQ(gen->lastBatchRows().size(), 1u);
}

TEST_F(GenerateEnemyManagerTest, LevelsBeyondTheTableWarnAndUseTheLastRowByNumber) {
  // With one event per level each batch raises the level, which soon carries the battle past the
  // table's two rows.
  Build({Row(1, 1, 0.1f, 1, 2), Row(2, 1, 0.1f, 1, 2, {0, 100, 0, 0, 0})});
  gm->currentGameLevel = 2;  // equal to the row count
  Frames(1);
  EXPECT_EQ(gen->gameLevel, 2);
  EXPECT_FLOAT_EQ(gen->generateObjects[1].generateProbability, 1.f);
  auto warnings = [&] {
    int n = 0;
    for (const auto& e : logs) n += e.message == "Current game level is out of range. Defaulting to level 10.";
    return n;
  };
  EXPECT_EQ(warnings(), 1);
  // Every later level is beyond the table too: the same line each level only filled the log.
  for (int frame = 0; frame < 10 * 60 && gm->currentGameLevel < 5; ++frame) Frames(1);
  EXPECT_EQ(gm->currentGameLevel, 5);
  EXPECT_EQ(warnings(), 1) << "said once a battle";
}

}  // namespace
