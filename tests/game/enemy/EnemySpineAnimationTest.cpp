/*
 * Drives one spawned enemy through its skeleton bridge: hits start the white flash, named skeleton
 * events become strikes on the current target, and state changes pick the animation. The tests run
 * one frame after spawning before they read the bridge. Targets are assigned by hand and stand 30
 * units away, so a hero loses health through the event under test and not through contact.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemy/EnemySpineAnimation.h"
#include "game/enemy/EnemyTestKit.h"
#include "game/enemy/VaskelAnimationEvent_Enemy.h"
#include "game/hero/HeroKeys.h"

namespace {

using enemytest::EnemyFixture;
using game::State_Easy;

class EnemySpineAnimationTest : public EnemyFixture {};

// The second hit lands 3 frames (0.05 s) after the first. The fill must then fall back to 0 within
// 12 more frames (0.2 s), so overlapping flashes may neither add up nor leave the enemy tinted.
TEST_F(EnemySpineAnimationTest, FlashEndsAfterOverlappingHits) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  Frames(1);
  game::EnemySpineAnimation* a = e->enemySpineAnimation.Get();
  EXPECT_EQ(&a->skeletonAnimation->DrawnMaterial(), a->flashMat.get());  // always drawn with its own
  e->BeHit(1);
  Frames(3);
  e->BeHit(1);
  EXPECT_FLOAT_EQ(a->FillPhase(), 0.5f);
  EXPECT_FLOAT_EQ(a->skeletonAnimation->FillPhase(), 0.5f);
  Frames(12);
  EXPECT_FLOAT_EQ(a->FillPhase(), 0);
}

TEST_F(EnemySpineAnimationTest, InactiveEnemyStartsNoFlash) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  Frames(1);
  e->gameObject().SetActive(false);
  // Counted after the deactivation, so that routines ended by it cannot hide one started by
  // FlashWhite.
  const size_t routines = eng::World::RoutineCount();
  e->enemySpineAnimation->FlashWhite(0.1f);
  EXPECT_EQ(eng::World::RoutineCount(), routines);
  EXPECT_FLOAT_EQ(e->enemySpineAnimation->FillPhase(), 0);
}

TEST_F(EnemySpineAnimationTest, FlashBegunBeforeAPauseStaysUntilPlayResumes) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  Frames(1);
  e->BeHit(1);
  // At scale 0 the 120 frames pass without game time, so the flash timer must not advance. Ten
  // frames at normal scale then suffice to end it.
  eng::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_FLOAT_EQ(e->enemySpineAnimation->FillPhase(), 0.5f);
  eng::Time::SetTimeScale(1);
  Frames(10);
  EXPECT_FLOAT_EQ(e->enemySpineAnimation->FillPhase(), 0);
}

TEST_F(EnemySpineAnimationTest, OnlyTheAttackEventStrikes) {
  auto* e = Enemy("Enemy_Thornvale", {50, 0, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {80, 0, 0}, 0, 300);
  e->controller_Hero = hero;
  e->dataController = Data(hero);
  // Names are matched exactly: the lower-case spelling and the empty name must not strike.
  for (const char* name : {"Event_Skill", "Event_PlaySFX", "event_attack", ""}) {
    SCOPED_TRACE(name);
    e->enemySpineAnimation->HandleSpineEvent(name);
    EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 300);
  }
  // A strike takes the 60 attack of the Thornvale record: 300 to 240 here, then 180 through the
  // relay.
  e->enemySpineAnimation->HandleSpineEvent("Event_Attack");
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 240);
  // The clip relay forwards the same way.
  auto* relay = e->gameObject().AddComponent<game::VaskelAnimationEvent_Enemy>();
  relay->Event_Attcak();
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 180);
  relay->Event_Die();
  EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST_F(EnemySpineAnimationTest, PooledEnemyHearsNoSkeletonEvents) {
  auto* e = Enemy("Enemy_Thornvale", {50, 0, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {80, 0, 0}, 0, 300);
  eng::SkeletonAnimation* skeleton = e->enemySpineAnimation->skeletonAnimation.Get();
  e->gameObject().SetActive(false);
  // The target is set after the deactivation, so a strike that did get through would show in the
  // hero's health.
  e->controller_Hero = hero;
  e->dataController = Data(hero);
  skeleton->loop = true;
  skeleton->SetAnimationName("Thornvale攻击");
  // The clip lasts 1 s with its event at 0.5 s, so two looped seconds pass events at 0.5 and 1.5.
  skeleton->Advance(2);  // two attack events pass
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 300);
}

TEST_F(EnemySpineAnimationTest, MissingWeaponSlotsAreReportedAndChangeNothing) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  Frames(1);
  // The test skeleton has a single slot, "body", so the three weapon lookups miss, and the body
  // attachment must survive.
  e->enemySpineAnimation->ActivateAllWeaponSlots();
  int warnings = 0;
  for (auto& l : logs)
    if (l.type == eng::LogType::Warning && l.message.find("的插槽！") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 3);
  bool found = false;
  for (auto& l : logs) found = found || l.message == "未找到名为 '太刀' 的插槽！";
  EXPECT_TRUE(found);
  EXPECT_EQ(e->enemySpineAnimation->skeletonAnimation->Skeleton().FindSlot("body")->attachmentName, "body");
}

TEST_F(EnemySpineAnimationTest, StateSetsLoopFlagAndSkillEndsWithItsAnimation) {
  auto* e = Enemy("Enemy_Crestmaw", {50, 0, 0});
  Frames(1);
  eng::SkeletonAnimation* skeleton = e->enemySpineAnimation->skeletonAnimation.Get();
  EXPECT_EQ(skeleton->AnimationName(), "移动");
  EXPECT_TRUE(skeleton->loop);
  e->ChangeState(State_Easy::Skill);
  Frames(1);
  EXPECT_EQ(skeleton->AnimationName(), "Crestmaw技能");
  EXPECT_FALSE(skeleton->loop);
  // The skill clip is 1 s long and does not loop; its end returns the enemy to Walk, give or take
  // two frames.
  const int frames = FramesUntil([&] { return e->state != State_Easy::Skill; });
  EXPECT_NEAR(frames / 60.f, 1.f, 2.f / 60);
  EXPECT_EQ(e->state, State_Easy::Walk);
}

}  // namespace
