/*
 * Exercises the object pools through the static Release and FindPool calls of
 * game::ObjectPoolManager. A test first builds a manager with MakeManager, which runs one frame so
 * that the pools exist, then takes copies out with Release and hands them back with
 * SetActive(false). Release looks at the front of a pool's queue alone: a free front copy is
 * handed out and moves to the back, a busy one makes the pool grow. The registry behind the static
 * calls belongs to no test object, so it reflects whichever manager was set up last and empties
 * when that manager is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/framework/ObjectPoolManager.h"
#include "support/EngineFixture.h"

namespace {

// Remembers where it stood each time it was enabled.
class PositionProbe : public eng::Component {
 public:
  // Oldest first. The tests read back() and not the size, so enables that happen while a pool is
  // being filled do not disturb them.
  std::vector<eng::Vector3> seenAtEnable;
  void OnEnable() override { seenAtEnable.push_back(transform().position()); }
};

class ObjectPoolManagerTest : public testsupport::EngineFixture {
 protected:
  eng::Prefab shell{"Shell", [](eng::GameObject& root) { root.AddComponent<PositionProbe>(); }};
  eng::Prefab spark{"Spark", nullptr};

  // Both lists are assigned before the first frame because Start reads them; pools added after
  // that frame would not be built.
  game::ObjectPoolManager* MakeManager(std::vector<game::ObjectPool> enemy, std::vector<game::ObjectPool> vfx = {}) {
    eng::World::BeginBuild();
    eng::GameObject* go = eng::GameObject::Create("ObjectPoolManager");
    auto* pm = go->AddComponent<game::ObjectPoolManager>();
    pm->enemy = std::move(enemy);
    pm->vfx = std::move(vfx);
    eng::World::EndBuild();
    Frames(1);  // Start builds the pools
    return pm;
  }
  eng::GameObject* Release() { return game::ObjectPoolManager::Release(&shell); }
};

TEST_F(ObjectPoolManagerTest, HoldersAreNamedAfterTheTemplateAndStandAside) {
  MakeManager({game::ObjectPool(&shell, 2)}, {game::ObjectPool(&spark, 0)});
  eng::GameObject* holder = eng::GameObject::Find("Pool: Shell");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform().position(), (eng::Vector3{-100, -100, -100}));
  EXPECT_EQ(holder->transform().parent()->gameObject().name, "ObjectPoolManager");
  EXPECT_EQ(holder->transform().childCount(), 2);
  EXPECT_NE(eng::GameObject::Find("Pool: Spark"), nullptr);
  // A size of 0 still creates the holder and registers the pool, so the lookup succeeds and only
  // the count of copies is zero.
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&spark)->RuntimeSize(), 0);
}

TEST_F(ObjectPoolManagerTest, ReleasingWithoutHandingBackGrowsThePool) {
  MakeManager({game::ObjectPool(&shell, 2)});
  eng::GameObject* a = Release();
  eng::GameObject* b = Release();
  // Both prepared copies are still active, so this call finds nothing free and makes a third: 2 +
  // 1 = 3.
  eng::GameObject* c = Release();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&shell)->RuntimeSize(), 3);
}

// The queue starts as [A, B]. Taking A gives [B, A] and taking B gives [A, B]. B is then free, but
// A is in front and busy, so C is made and appended: [A, B, C]. A busy front copy keeps its place,
// which is why the next call meets A again.
TEST_F(ObjectPoolManagerTest, OnlyTheFrontCopyIsExamined) {
  MakeManager({game::ObjectPool(&shell, 2)});
  const game::ObjectPool* pool = game::ObjectPoolManager::FindPool(&shell);
  eng::GameObject* a = Release();
  eng::GameObject* b = Release();
  b->SetActive(false);
  eng::GameObject* c = Release();  // A is at the front and still in use
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  ASSERT_EQ(pool->RuntimeSize(), 3);
  EXPECT_EQ(pool->queue[0].Get(), a);
  EXPECT_EQ(pool->queue[1].Get(), b);
  EXPECT_EQ(pool->queue[2].Get(), c);
  eng::GameObject* d = Release();  // A again at the front: another new copy
  EXPECT_NE(d, b);
  EXPECT_EQ(pool->RuntimeSize(), 4);
}

// Taking A leaves [B, A], so A is behind B even though it is free again. The second call takes B
// and leaves [A, B]; the third finds A free at the front, and the pool stays at two copies.
TEST_F(ObjectPoolManagerTest, HandedBackCopiesWaitTheirTurn) {
  MakeManager({game::ObjectPool(&shell, 2)});
  eng::GameObject* a = Release();
  a->SetActive(false);
  eng::GameObject* second = Release();
  EXPECT_NE(second, a);  // B was at the front
  eng::GameObject* third = Release();
  EXPECT_EQ(third, a);
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&shell)->RuntimeSize(), 2);
}

TEST_F(ObjectPoolManagerTest, EnableCodeSeesTheOldPositionBeforeTheCallersOne) {
  MakeManager({game::ObjectPool(&shell, 1)});
  eng::GameObject* a = game::ObjectPoolManager::Release(&shell, {1, 2, 0});
  auto* probe = a->GetComponent<PositionProbe>();
  EXPECT_EQ(a->transform().position(), (eng::Vector3{1, 2, 0}));
  ASSERT_FALSE(probe->seenAtEnable.empty());
  // Release activates the copy first and moves it afterwards, so OnEnable still sees the holder's
  // position. Enable code that needs the spawn point cannot read it there.
  EXPECT_EQ(probe->seenAtEnable.back(), (eng::Vector3{-100, -100, -100}));
  a->SetActive(false);
  // The only copy is free again, so this call returns the same object and both a and probe stay
  // valid. Handing back does not move a copy, hence the old {1, 2, 0} at the second enable.
  game::ObjectPoolManager::Release(&shell, {5, 5, 0});
  EXPECT_EQ(probe->seenAtEnable.back(), (eng::Vector3{1, 2, 0}));
  EXPECT_EQ(a->transform().position(), (eng::Vector3{5, 5, 0}));
}

TEST_F(ObjectPoolManagerTest, RotationAndScaleOverloadsApplyInOrder) {
  MakeManager({game::ObjectPool(&shell, 1)});
  eng::GameObject* a = game::ObjectPoolManager::Release(&shell, {1, 1, 0}, 90.f, {2, 2, 1});
  EXPECT_FLOAT_EQ(a->transform().rotationZ(), 90.f);
  EXPECT_EQ(a->transform().localScale, (eng::Vector3{2, 2, 1}));
}

TEST_F(ObjectPoolManagerTest, UnregisteredTemplatesAndDuplicatesAreErrors) {
  EXPECT_THROW(Release(), game::PoolError);  // no manager yet
  MakeManager({game::ObjectPool(&shell, 1), game::ObjectPool(&shell, 1)}, {game::ObjectPool(&spark, 1)});
  // The duplicate is raised inside Start, during the frame that MakeManager runs, so it appears in
  // the log and does not reach the test as a throw.
  EXPECT_GE(CountLogs(eng::LogType::Exception), 1);
  // Set-up stopped at the duplicate: the effect pool after it was never built.
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&spark), nullptr);
  EXPECT_THROW(game::ObjectPoolManager::Release(&spark), game::PoolError);
  // The first shell pool was registered before the duplicate stopped the set-up, so it keeps
  // working.
  EXPECT_NE(Release(), nullptr);
}

TEST_F(ObjectPoolManagerTest, AZeroSizedPoolMakesItsFirstCopyOnDemand) {
  MakeManager({game::ObjectPool(&shell, 0)});
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&shell)->RuntimeSize(), 0);
  EXPECT_NE(Release(), nullptr);
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&shell)->RuntimeSize(), 1);
}

TEST_F(ObjectPoolManagerTest, ADestroyedCopyLeavesTheQueueWithAWarning) {
  MakeManager({game::ObjectPool(&shell, 2)});
  eng::GameObject* a = Release();
  // After its release A sits at the back, [B, A]. The next Release takes B, and the one after that
  // comes to the dead entry, which has to be dropped without failing the call.
  eng::Object::Destroy(a);
  Frames(1);
  EXPECT_NE(Release(), nullptr);
  EXPECT_NE(Release(), nullptr);
  EXPECT_GE(CountLogs(eng::LogType::Warning), 1);
}

TEST_F(ObjectPoolManagerTest, ALaterManagerReplacesTheRegistry) {
  game::ObjectPoolManager* first = MakeManager({game::ObjectPool(&shell, 1)});
  eng::Object::Destroy(&first->gameObject());
  Frames(1);
  // Destroying the manager must clear its entries, or the static lookup would return a pool whose
  // owner is gone.
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&shell), nullptr);
  MakeManager({game::ObjectPool(&spark, 1)});
  EXPECT_EQ(game::ObjectPoolManager::FindPool(&shell), nullptr);
  EXPECT_NE(game::ObjectPoolManager::FindPool(&spark), nullptr);
}

}  // namespace
