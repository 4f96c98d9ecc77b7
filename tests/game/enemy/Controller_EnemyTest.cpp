/*
 * Drives an enemy through its life in a simulated scene: loading its record, walking, being
 * blocked by a hero, attacking, reeling, using a skill, dying and being reused from the pool. Each
 * test places enemies, heroes or tagged triggers, advances whole frames, then reads the enemy's
 * public fields. An enemy's record is loaded during its first frame, so tests run one frame before
 * they read or overwrite those fields. Sixty frames make one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/enemy/EnemyKind.h"
#include "game/enemy/EnemySpineAnimation.h"
#include "game/enemy/EnemyTestKit.h"
#include "game/framework/ContactDamage.h"
#include "game/framework/EventChannels.h"
#include "game/hero/HeroKeys.h"

namespace {

using enemytest::EnemyFixture;
using game::State_Easy;

class ControllerEnemyTest : public EnemyFixture {
 protected:
  // A plain trigger with a tag: the defended line, the roaming projectile.
  eng::GameObject* Trigger(const std::string& tag, eng::Vector3 at, eng::Vector2 size = {1, 2}) {
    eng::GameObject* g = eng::GameObject::Create(tag + " trigger");
    g->tag = tag;
    g->transform().SetPosition(at);
    g->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return g;
  }
  static float X(const game::Controller_Enemy* e) { return e->transform().position().x; }
};

TEST_F(ControllerEnemyTest, StartLoadsTheRecordAndWalks) {
  auto* e = Enemy("Enemy_Grindle", {5, 0, 0});
  Frames(1);
  EXPECT_EQ(e->state, State_Easy::Walk);
  EXPECT_FLOAT_EQ(e->intalieHealth, 420);
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, 420);
  EXPECT_EQ(e->enemyAttack, 30);
  EXPECT_FLOAT_EQ(e->initiaSpeed, 0.22f);
  // A full bar is 5 long whatever the health, here 420.
  EXPECT_FLOAT_EQ(e->healthBarLength, 5);
}

// The walking speed is the record's 0.25 plus a bonus between 0 and enemyChangeSpeed, so it lies
// between 0.25 and 0.30. The small 1e-5 margins absorb float rounding.
TEST_F(ControllerEnemyTest, FirstLifeWalksAtTheSpeedOfLaterLives) {
  auto* e = Enemy("Enemy_Fizzlet", {5, 0, 0});
  e->enemyChangeSpeed = 0.05f;
  Frames(1);
  const float base = 0.25f;
  const float first = e->enemyMoveSpeed;
  EXPECT_GE(first, base - 1e-5f);
  EXPECT_LE(first, base + 0.05f + 1e-5f);
  const float x0 = X(e);
  Frames(60);
  // Sixty frames are one second, so the distance covered equals the speed.
  EXPECT_NEAR(x0 - X(e), first, 0.01f);

  e->BeHit(10000);
  FramesUntil([&] { return !e->gameObject().activeSelf(); });
  e->gameObject().SetActive(true);
  Frames(1);
  // The second life draws from the same range again. A bonus added on top of the first life's
  // speed could leave it.
  EXPECT_GE(e->enemyMoveSpeed, base - 1e-5f);
  EXPECT_LE(e->enemyMoveSpeed, base + 0.05f + 1e-5f);
  EXPECT_FLOAT_EQ(e->enemyInitiaSpeed, e->enemyMoveSpeed);
}

TEST_F(ControllerEnemyTest, PooledEnemyWalksAgainAfterDeath) {
  auto* e = Enemy("Enemy_Pruddle", {5, 0, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Ismere), {20, 0, 0});
  // Leaves a slow mark, a part-run timer and a hero target on the enemy before it dies, so that
  // the checks below can tell a real reset from fields that were never set.
  e->IsHeroSkillBuff_Drossel_Duvessa = true;
  e->MaxTimeHeroSkillBuff_Drossel_Duvessa = 2;
  e->controller_Hero = hero;
  e->dataController = Data(hero);
  e->BeHit(10000);
  ASSERT_EQ(e->state, State_Easy::Die);
  FramesUntil([&] { return !e->gameObject().activeSelf(); });
  ASSERT_FALSE(e->gameObject().activeSelf());

  e->gameObject().SetActive(true);  // what the pool does on its next release
  // No frame has run since SetActive, so the reset must happen as the object is enabled and not in
  // a later update. Health is back at Pruddle's full 280.
  EXPECT_FALSE(e->IsHeroSkillBuff_Drossel_Duvessa);
  EXPECT_FLOAT_EQ(e->MaxTimeHeroSkillBuff_Drossel_Duvessa, 0);
  EXPECT_EQ(e->controller_Hero, nullptr);
  EXPECT_EQ(e->dataController, nullptr);
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, 280);
  EXPECT_TRUE(e->boxCollider2->enabled());
  const float x0 = X(e);
  Frames(2);
  EXPECT_EQ(e->state, State_Easy::Walk);
  EXPECT_LT(X(e), x0);
}

TEST_F(ControllerEnemyTest, StopsAtSameRowHeroesButWalksOverCrusherAndExploder) {
  struct Case {
    std::string_view key;
    bool stops;
  };
  const Case cases[] = {{game::HeroKeys::Umbrin, false},
                        {game::HeroKeys::Pyrelle, false},
                        {game::HeroKeys::Ismere, true},
                        {game::HeroKeys::Brakka, true}};
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    y += 10;  // each case on its own stretch, far from the others
    auto* e = Enemy("Enemy_Fizzlet", {1.5f, y, 0});
    Frames(1);
    auto* hero = Hero(std::string(c.key), {1, y, 0});
    Frames(3);
    EXPECT_EQ(e->state, c.stops ? State_Easy::Attack : State_Easy::Walk);
    // The hero is remembered even when the enemy walks over it, so a set controller_Hero alone
    // does not mean that the enemy is blocked.
    EXPECT_EQ(e->controller_Hero, hero);
    EXPECT_EQ(e->dataController, Data(hero));
  }
}

TEST_F(ControllerEnemyTest, HeroInAnotherRowNeverBlocks) {
  // Both stand at y 0 and close enough to touch, so the row number is all that separates this case
  // from a blocked enemy.
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {1, 0, 0}, /*row=*/1);
  auto* e = Enemy("Enemy_Thornvale", {1.5f, 0, 0}, /*row=*/0);
  Frames(30);
  EXPECT_EQ(e->state, State_Easy::Walk);
  EXPECT_EQ(e->controller_Hero, nullptr);
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 300);
}

TEST_F(ControllerEnemyTest, ReelingFreezesAndEndsInAttackThenWalkAfterThreeSeconds) {
  auto* e = Enemy("Enemy_Crestmaw", {1.5f, 0, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {1, 0, 0});
  Frames(3);
  ASSERT_EQ(e->state, State_Easy::Attack);
  // Reeling stops both the animation and the movement. A stopped animation raises no attack event,
  // which is why the hero's health must not change while it lasts.
  e->ChangeState(State_Easy::Reeling);
  eng::SkeletonAnimation* skeleton = e->enemySpineAnimation->skeletonAnimation.Get();
  EXPECT_FLOAT_EQ(skeleton->timeScale, 0);
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 0);

  // Leaving during the reel clears controller_Hero, so the Attack state that follows has no target
  // and gives way to Walk one frame later.
  hero->transform().SetPosition({-20, 0, 0});  // the blocker leaves
  const float x0 = X(e);
  const float hp0 = Data(hero)->CurrentCardData.Hp;
  const int frames = FramesUntil([&] { return e->state != State_Easy::Reeling; });
  // Three seconds are 180 frames, with two frames of tolerance either way.
  EXPECT_NEAR(frames / 60.f, 3.f, 2.f / 60);
  EXPECT_EQ(e->controller_Hero, nullptr);
  EXPECT_FLOAT_EQ(X(e), x0);
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, hp0);  // frozen: no attack event either
  EXPECT_EQ(e->state, State_Easy::Attack);
  EXPECT_FLOAT_EQ(skeleton->timeScale, 1);
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, e->enemyInitiaSpeed);
  Frames(1);
  EXPECT_EQ(e->state, State_Easy::Walk);
}

TEST_F(ControllerEnemyTest, SlowMarkSlowsAfterOneSecondAndEndsAtFive) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  Frames(1);
  // Both speeds are set to 1, so the expected values do not depend on the random bonus: 0.3 while
  // slowed and 1 again afterwards.
  e->initiaSpeed = 1;
  e->enemyMoveSpeed = 1;
  e->IsHeroSkillBuff_Drossel_Duvessa = true;
  Frames(50);  // 0.83 s: the first second does not slow
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 1);
  // 50 and 20 frames make 70, about 1.17 s, which is past the first second.
  Frames(20);  // past 1 s
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 0.3f);
  FramesUntil([&] { return !e->IsHeroSkillBuff_Drossel_Duvessa; });
  EXPECT_NEAR(e->MaxTimeHeroSkillBuff_Drossel_Duvessa, 5, 1.f / 60);
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 1);

  // A second mark in the same life: its timer has already run out, so it ends at once.
  e->enemyMoveSpeed = 0.5f;
  e->IsHeroSkillBuff_Drossel_Duvessa = true;
  Frames(1);
  EXPECT_FALSE(e->IsHeroSkillBuff_Drossel_Duvessa);
  // The end of the mark restores the base speed of 1, not the 0.5 the enemy had when it was
  // marked.
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 1);
}

TEST_F(ControllerEnemyTest, SpeedIsFlooredExceptWhileReeling) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  Frames(1);
  e->enemyMoveSpeed = 0.01f;
  Frames(1);
  // One frame lifts 0.01 to the floor of 0.1.
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 0.1f);
  e->ChangeState(State_Easy::Reeling);
  Frames(1);
  // The floor must not apply here, or a reeling enemy would creep forward at 0.1.
  EXPECT_FLOAT_EQ(e->enemyMoveSpeed, 0);
}

TEST_F(ControllerEnemyTest, InSkillOnlySameRowHeroesCountAndExitsAreIgnored) {
  auto* e = Enemy("Enemy_Thornvale", {0, 0, 0});
  Frames(1);
  int broadcasts = 0;
  // The listener writes to a local variable by reference, so it has to be removed before the test
  // returns. A later broadcast would otherwise write to a variable that no longer exists.
  enemytest::GameOverChannel().AddListener(this, [&] { ++broadcasts; });
  e->ChangeState(State_Easy::Skill);
  eng::GameObject* line = Trigger("GameOver", {0, 0.5f, 0});
  eng::GameObject* roaming = Trigger("TTT", {0, 0.5f, 0});
  Frames(3);
  roaming->transform().SetPosition({30, 0, 0});  // leaves: the roaming hit would land now
  Frames(3);
  // During Skill neither touching the line nor the projectile's departure has any effect: no game
  // over, no broadcast and full health of 1000.
  EXPECT_EQ(e->state, State_Easy::Skill);
  EXPECT_FALSE(manager->isGameOver);
  EXPECT_EQ(broadcasts, 0);
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, 1000);

  Hero(std::string(game::HeroKeys::Brakka), {0, 0, 0}, /*row=*/1);
  Frames(3);
  EXPECT_EQ(e->state, State_Easy::Skill);  // another row's hero does nothing
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {0, 0, 0}, /*row=*/0);
  Frames(3);
  // The same row's hero ends the skill in Attack, and the enemy stays to strike it.
  EXPECT_EQ(e->state, State_Easy::Attack);
  EXPECT_EQ(e->controller_Hero, hero);
  hero->transform().SetPosition({-30, 0, 0});

  // Out of Skill, the same contacts act.
  line->SetActive(false);
  // The enemy has been overlapping the line since the skill began. Switching the line off and on
  // makes a new contact, which now ends the battle.
  line->SetActive(true);
  roaming->transform().SetPosition({0, 0.5f, 0});
  Frames(3);
  EXPECT_TRUE(manager->isGameOver);
  EXPECT_GE(broadcasts, 1);
  roaming->transform().SetPosition({30, 0, 0});
  Frames(3);
  // A hit from a "TTT" object lands when the object leaves, and this plain trigger takes 5: 1000
  // becomes 995.
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, 995);
  enemytest::GameOverChannel().RemoveListener(this);
}

TEST_F(ControllerEnemyTest, EliteBlockedBeforeItsSkillGoesBackToAttackNotThroughTheHero) {
  auto* e = Enemy("Enemy_Crestmaw", {1.5f, 0, 0});
  Frames(1);
  // With 5000 health the hero outlasts the blows of this test and keeps blocking. A hero that died
  // would let the enemy walk on.
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {1, 0, 0}, 0, 5000);
  Frames(3);
  ASSERT_EQ(e->state, State_Easy::Attack);
  e->ChangeState(State_Easy::Skill);
  FramesUntil([&] { return e->state != State_Easy::Skill; });
  // Returning to Walk here would carry the enemy through the hero. In the 90 frames below it must
  // hold its position and go on striking.
  EXPECT_EQ(e->state, State_Easy::Attack);
  const float x0 = X(e);
  const float hp0 = Data(hero)->CurrentCardData.Hp;
  Frames(90);
  EXPECT_FLOAT_EQ(X(e), x0);
  EXPECT_LT(Data(hero)->CurrentCardData.Hp, hp0);
}

TEST_F(ControllerEnemyTest, DefendedLineEndsTheBattleWithoutChangingState) {
  auto* e = Enemy("Enemy_Fizzlet", {0.4f, 0, 0});
  int broadcasts = 0;
  enemytest::GameOverChannel().AddListener(this, [&] { ++broadcasts; });
  Trigger("GameOver", {0, 0.5f, 0});
  Frames(3);
  EXPECT_TRUE(manager->isGameOver);
  // The overlap may last several frames, yet it is announced once.
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(e->state, State_Easy::Walk);
  enemytest::GameOverChannel().RemoveListener(this);
}

TEST_F(ControllerEnemyTest, KillingHitPaysTruncatedScoreOnceAndDoesNotFlash) {
  auto* e = Enemy("Enemy_Grindle", {50, 0, 0});  // attackScore 25.9
  Frames(1);
  manager->gameScore = 100;
  // 419 of 420 leaves 1 health, so this hit is survived and pays nothing.
  e->BeHit(419);
  EXPECT_EQ(manager->gameScore, 100);
  EXPECT_FLOAT_EQ(e->enemySpineAnimation->FillPhase(), 0.5f);  // a surviving hit flashes
  // Gives the first flash time to fade, so that a fill of 0 after the killing hit means that it
  // did not flash.
  Frames(12);
  e->BeHit(1);
  EXPECT_EQ(e->state, State_Easy::Die);
  // 100 plus 25.9 is cut to 125. Rounding would give 126.
  EXPECT_EQ(manager->gameScore, 125);
  EXPECT_FLOAT_EQ(e->enemySpineAnimation->FillPhase(), 0);
  e->BeHit(50);
  e->BeHit(50);
  EXPECT_EQ(manager->gameScore, 125);
  Frames(1);
  // Hits after death pay nothing more, and the next frame holds the health at -0.5 however much
  // damage was dealt.
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, -0.5f);
  EXPECT_FLOAT_EQ(e->enemySpineAnimation->FillPhase(), 0);
}

TEST_F(ControllerEnemyTest, ADeathIsAnnouncedOnceWithTheSummonEnergyItIsWorth) {
  std::vector<std::pair<std::string, float>> heard;
  // The callback fills a local vector by reference, so it is removed before the test ends.
  game::EventChannels::EnemyDied().AddListener(this,
                                               [&](std::string key, float energy) { heard.emplace_back(key, energy); });
  for (const char* key : {"Enemy_Pruddle", "Enemy_Crestmaw"}) {
    auto* e = Enemy(key, {50, 0, 0});
    Frames(1);
    e->BeHit(100000);
    // This hit lands on an enemy already dead and must not announce it a second time. The expected
    // list therefore has one entry per enemy, worth 2 and 4.
    e->BeHit(10);
  }
  game::EventChannels::EnemyDied().RemoveListener(this);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, float>>{{"Enemy_Pruddle", 2}, {"Enemy_Crestmaw", 4}}));
}

// The roaming skill projectile says its own damage; anything else tagged "TTT" deals 5.
TEST_F(ControllerEnemyTest, ARoamingHitTakesItsDamageFromTheObjectThatHits) {
  struct Damage12 : game::ContactDamage {
    float Damage() const override { return 12; }
  };
  auto* e = Enemy("Enemy_Thornvale", {0, 0, 0});
  Frames(1);
  eng::GameObject* roaming = Trigger("TTT", {0, 0.5f, 0});
  roaming->AddComponent<Damage12>();
  Frames(2);
  // The damage is applied as the object leaves, so 1000 drops to 988 only after this move.
  roaming->transform().SetPosition({30, 0, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(e->EnemyCurrentHealth, 988);
}

TEST_F(ControllerEnemyTest, DyingEnemyKeepsItsColliderUntilTheDeathAnimationEnds) {
  auto* e = Enemy("Enemy_Thornvale", {50, 0, 0});
  Frames(1);
  e->BeHit(5000);
  Frames(54);  // 0.9 s of a 1 s death animation
  EXPECT_TRUE(e->gameObject().activeSelf());
  EXPECT_TRUE(e->boxCollider2->enabled());
  const int more = FramesUntil([&] { return !e->gameObject().activeSelf(); });
  // 54 frames plus at most 10 more is just over one second. The collider goes off together with
  // the object, not at the killing hit.
  EXPECT_LE(more, 10);
  EXPECT_FALSE(e->boxCollider2->enabled());
}

TEST_F(ControllerEnemyTest, HealthBarLengthFollowsTheClampedHealth) {
  struct Case {
    float damage;
    float bar;
  };
  // The bar is health / 200 * 5. 50 damage leaves 150, which gives 3.75, and 150 leaves 50, which
  // gives 1.25. 1000 would leave -800, but health is held at -0.5, so the bar is -0.0125.
  const Case cases[] = {{0, 5}, {50, 3.75f}, {150, 1.25f}, {1000, -0.5f / 200 * 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // The damage doubles as the y position, which keeps the four enemies apart.
    auto* e = Enemy("Enemy_Fizzlet", {50, c.damage, 0});
    Frames(1);
    e->BeHit(c.damage);
    Frames(1);
    EXPECT_FLOAT_EQ(e->healthBarLength, c.bar);
  }
}

TEST_F(ControllerEnemyTest, MeleeAttackStrikesOnTheAttackEvent) {
  auto* e = Enemy("Enemy_Thornvale", {1.5f, 0, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Brakka), {1, 0, 0}, 0, 300);
  Frames(3);
  ASSERT_EQ(e->state, State_Easy::Attack);
  // Stops at the first frame on which the health drops, so exactly one blow is measured: 300 - 60
  // = 240. The limit of 120 frames ends the wait if no blow comes.
  FramesUntil([&] { return Data(hero)->CurrentCardData.Hp < 300; }, 120);
  EXPECT_FLOAT_EQ(Data(hero)->CurrentCardData.Hp, 240);
}

TEST_F(ControllerEnemyTest, AttackWithoutTargetOrWithDestroyedHeroWalksOn) {
  auto* e = Enemy("Enemy_Crestmaw", {50, 0, 0});
  Frames(1);
  // The event is called directly, without an animation. With no target it leaves the enemy
  // walking.
  e->Event_Attack();
  EXPECT_EQ(e->state, State_Easy::Walk);

  auto* thrower = Enemy("Enemy_Fizzlet", {1.5f, 0, 0});
  Frames(1);
  auto* hero = Hero(std::string(game::HeroKeys::Ismere), {1, 0, 0});
  Frames(3);
  ASSERT_EQ(thrower->state, State_Easy::Attack);
  eng::Object::Destroy(&hero->gameObject());
  Frames(1);
  // Only the hero reference is cleared by hand, while dataController is left alone. The attack
  // event has to cope with that mix without logging an exception.
  thrower->controller_Hero = nullptr;
  thrower->_isAttackHalvra = true;  // as if the champion had held it
  thrower->Event_Attack();
  EXPECT_EQ(thrower->state, State_Easy::Walk);
  EXPECT_EQ(CountLogs(eng::LogType::Exception), 0);
}

TEST_F(ControllerEnemyTest, SetLayerUsesTheRowsSortingLayer) {
  auto* e = Enemy("Enemy_Fizzlet", {50, 0, 0});
  for (int row : {0, 3, 5}) {
    SCOPED_TRACE(row);
    // The row number becomes part of the sorting layer's name, and both the sorting group and the
    // skeleton must carry it. Row 3 gives "Zombie_3".
    e->SetLayer(row);
    EXPECT_EQ(e->SSortingGroup->sortingLayerName, "Zombie_" + std::to_string(row));
    EXPECT_EQ(e->enemySpineAnimation->skeletonAnimation->sortingLayerName, "Zombie_" + std::to_string(row));
  }
}

TEST_F(ControllerEnemyTest, RosterPicksAnimationsAndAttackKind) {
  struct Case {
    const char* key;
    const char* walk;
    const char* attack;
    const char* death;
    bool thrower;
  };
  const Case cases[] = {
      {"Enemy_Pruddle", "红色+黄色移动", "红色+黄色攻击", "红色+黄色+绿色死亡", true},
      {"Enemy_Grindle", "红色+黄色移动", "红色+黄色攻击", "红色+黄色+绿色死亡", true},
      {"Enemy_Fizzlet", "绿色移动", "绿色攻击", "红色+黄色+绿色死亡", true},
      {"Enemy_Thornvale", "移动", "Thornvale攻击", "死亡", false},
      {"Enemy_Crestmaw", "移动", "Crestmaw攻击", "死亡", false},
      {"Enemy_Other", "移动", "", "死亡", false},
      {"enemy_Fizzlet", "移动", "", "死亡", false},  // keys compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const game::EnemyKind& kind = game::EnemyKinds::Of(c.key);
    EXPECT_STREQ(kind.walkAnimation, c.walk);
    // A kind without an attack animation holds a null pointer, which is compared here as an empty
    // string. Unknown keys get a usable default kind rather than an error.
    EXPECT_STREQ(kind.attackAnimation ? kind.attackAnimation : "", c.attack);
    EXPECT_STREQ(kind.deathAnimation, c.death);
    EXPECT_EQ(kind.throwsWeapon, c.thrower);
  }
}

}  // namespace
