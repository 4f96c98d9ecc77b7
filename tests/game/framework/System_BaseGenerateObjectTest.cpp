/*
 * Tests weighted spawning in two parts: ChooseSlot turns a draw into a slot index, and
 * SpawnObjectBasedOnProbability releases that slot's template from the object pools at a given
 * position. The first part needs no pool manager; the second builds one beside the spawner and
 * runs a frame so that the pools exist.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/framework/System_BaseGenerateObject.h"
#include "support/EngineFixture.h"

namespace {

class System_BaseGenerateObjectTest : public testsupport::EngineFixture {
 protected:
  eng::Prefab shell{"Shell", nullptr};
  eng::Prefab spark{"Spark", nullptr};
};

// Weighted choice: the first slot whose running sum reaches the draw.
TEST_F(System_BaseGenerateObjectTest, WeightedChoiceAtItsBoundaries) {
  eng::GameObject* go = eng::GameObject::Create("Spawner");
  auto* spawner = go->AddComponent<game::System_BaseGenerateObject>();
  spawner->generateObjects = {{&shell, 0.3f}, {&shell, 0}, {&shell, 0}, {&shell, 0.7f}, {&shell, 0}};
  // The running sums are 0.3, 0.3, 0.3, 1.0, 1.0. A draw of 0.3 stops at slot 0, 0.30001 passes
  // the two empty slots and stops at 3, and 1.5 is beyond the total, giving -1.
  struct Case {
    float r;
    int slot;
  } cases[] = {{0.f, 0}, {0.3f, 0}, {0.30001f, 3}, {1.0f, 3}, {1.5f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(spawner->ChooseSlot(c.r), c.slot);
  }
  spawner->ModifyGenerateProbability(7, 1.f);   // outside: ignored
  spawner->ModifyGenerateProbability(-1, 1.f);  // outside: ignored
  spawner->ModifyGenerateProbability(1, 0.5f);
  // The sums now begin 0.3, 0.8, so 0.5 stops at slot 1.
  EXPECT_EQ(spawner->ChooseSlot(0.5f), 1);
  spawner->generateObjects.clear();
  EXPECT_EQ(spawner->SpawnObjectBasedOnProbability({}), nullptr);
  // All weights zero: the draw is 0 and the first slot wins.
  spawner->generateObjects = {{&shell, 0}, {&spark, 0}};
  EXPECT_EQ(spawner->ChooseSlot(0), 0);
}

TEST_F(System_BaseGenerateObjectTest, TheChosenTemplateIsReleasedAtThePosition) {
  eng::World::BeginBuild();
  auto* pm = eng::GameObject::Create("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
  pm->enemy = {game::ObjectPool(&shell, 1), game::ObjectPool(&spark, 1)};
  auto* spawner = eng::GameObject::Create("Spawner")->AddComponent<game::System_BaseGenerateObject>();
  spawner->generateObjects = {{&shell, 0}, {&spark, 1}};
  eng::World::EndBuild();
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    eng::GameObject* out = spawner->SpawnObjectBasedOnProbability({4, -1, 0});
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->sourcePrefab(), &spark);
    EXPECT_EQ(out->transform().position(), (eng::Vector3{4, -1, 0}));
    // Handing the copy back lets the next round reuse it; otherwise the pool would grow each time.
    out->SetActive(false);
  }
}

}  // namespace
