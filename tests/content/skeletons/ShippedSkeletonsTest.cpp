// The skeleton files the game ships: all of them load, and the demo plays its attack with
// the event the game listens for.
#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "support/EngineFixture.h"

namespace {

using ShippedSkeletonsTest = testsupport::EngineFixture;

TEST_F(ShippedSkeletonsTest, EveryFileLoadsAndTheDemoHasItsAnimations) {
  content::Install();
  eng::SkeletonLibrary::Clear();
  int loaded = eng::SkeletonLibrary::LoadAll();
  EXPECT_GE(loaded, 1);
  EXPECT_EQ(CountLogs(eng::LogType::Error), 0) << "every shipped skeleton file must load";
  auto demo = eng::SkeletonLibrary::Get("demo");
  ASSERT_NE(demo, nullptr);
  for (const char* name : {"idle", "walk", "attack", "death"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(demo->FindAnimation(name), nullptr);
  }
  const eng::Animation* attack = demo->FindAnimation("attack");
  ASSERT_NE(attack, nullptr);
  bool hasAttackEvent = false;
  for (const eng::Event& e : attack->events) hasAttackEvent |= e.name == "Event_Attack";
  EXPECT_TRUE(hasAttackEvent);
  EXPECT_NE(demo->FindSkin("frost"), nullptr);

  // The demo's attack, played through, raises its attack event once and completes.
  eng::GameObject* g = eng::GameObject::Create("demo");
  auto* anim = g->AddComponent<eng::SkeletonAnimation>();
  ASSERT_TRUE(anim->Initialize("demo"));
  int attacks = 0;
  anim->AnimationState().AddEventListener(
      [&](const eng::TrackEntry&, const eng::Event& e) { attacks += e.name == "Event_Attack"; });
  anim->SetAnimationName("attack");
  for (int i = 0; i < 60; ++i) anim->Advance(1.f / 60);
  EXPECT_EQ(attacks, 1);
  EXPECT_TRUE(anim->AnimationState().GetCurrent(0)->IsComplete());
  std::vector<eng::SkeletonShape> shapes;
  anim->CollectShapes(shapes);
  EXPECT_GT(shapes.size(), 10u);
}

}  // namespace
