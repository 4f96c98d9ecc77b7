/*
 * Two skills that strike once and also hurt their own hero are played here from detection to the
 * blow. The exploder fires with or without enemies, waits a second and then hits whatever is in
 * its box. The crusher waits for an enemy close in front, leaps to where it stood and hits that
 * same enemy. Neither is bought by the tests. Each test places enemies, waits for InSkillTime, may
 * move them, then reads health after the blow.
 */
#include <gtest/gtest.h>

#include "SkillTestKit.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/skill/HeroSkillEvent_Fentrel_Umbrin.h"
#include "game/skill/HeroSkillEvent_Ruvvet_Pyrelle.h"

namespace skilltest {
namespace {

using herotest::kCrusher;
using herotest::kExploder;
using ExploderSkill = game::HeroSkillEvent_Ruvvet_Pyrelle;
using CrusherSkill = game::HeroSkillEvent_Fentrel_Umbrin;

class ExploderTest : public SkillFixture {
 protected:
  // An exploder whose card gives it this attack and health; its skill is its from the start.
  game::Controller_Hero* Exploder(float atk, float hp) {
    game::Controller_Hero* hero = Hero(kExploder, {0, 0});
    // Both copies of the card get the same numbers, so the expected damage holds whichever copy is
    // read.
    for (game::CardData* card : {&Data(hero).CurrentCardData, &Data(hero).OriginalCardData}) {
      card->Atk = atk;
      card->Hp = hp;
    }
    return hero;
  }
  // Runs until the skill has fired (the fuse is lit).
  ExploderSkill& Lit(game::Controller_Hero* hero) {
    auto& skill = SkillOf<ExploderSkill>(hero);
    // A non-fatal check, because a GoogleTest ASSERT cannot be used in a function that returns a
    // value; on a timeout the failure is recorded and the test goes on.
    EXPECT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 180));
    return skill;
  }
};

// The two cases differ in what the blast does to its own hero. With attack 1800 the hero dies and
// its health ends at -0.5, not at 300 - 1800. With 10.7 its own hit is cut to 10, leaving 290,
// while the enemies lose the full 10.7 and stand at 4989.3.
TEST_F(ExploderTest, OneSecondAfterItFiresItHurtsTheNineCellsAroundItAndItself) {
  struct Case {
    float atk, hp;
    float selfHpAfter;  // its own hit is its attack cut to a whole number
    bool dies;
  };
  for (const Case& c : {Case{1800, 300, -0.5f, true}, Case{10.7f, 300, 290, false}}) {
    SCOPED_TRACE(c.atk);
    Restart();
    game::Controller_Hero* hero = Exploder(c.atk, c.hp);
    ASSERT_TRUE(hero->IsLevel_Skill) << "carried from the start";
    // Bodies stand on their feet as the enemies' do, rows 1 apart: the box, centred at the
    // hero's chest, reaches the rows above and below and no further.
    auto enemy = [&](eng::Vector2 feet, int row) {
      // The body is 0.86 high and raised by half of that, so it runs from the feet upwards: feet
      // at y -1 give a body from -1 to -0.14, feet at -2 one that ends at -1.14.
      game::Controller_Enemy* e = Dummy(feet, row, 5000, {0.5f, 0.86f});
      e->gameObject().GetComponent<eng::BoxCollider2D>()->SetOffset({0, 0.43f});
      return e;
    };
    // This body covers x 0.65 to 1.15 and is hit, while the one at 1.3 starts at 1.05 and is not,
    // so the box must end between 0.65 and 1.05.
    game::Controller_Enemy* front = enemy({0.9f, 0}, 0);
    game::Controller_Enemy* diagonal = enemy({-0.9f, 1}, 1);
    game::Controller_Enemy* below = enemy({0.5f, -1}, 5);
    game::Controller_Enemy* beside = enemy({1.3f, 0}, 0);  // its body starts past the box
    game::Controller_Enemy* above = enemy({0, 2}, 2);
    game::Controller_Enemy* farBelow = enemy({0, -2}, 4);
    ExploderSkill& skill = Lit(hero);
    EXPECT_TRUE(skill.vfxsKILL->activeSelf()) << "the blast shows as the fuse is lit";
    // 57 of the 60 frames; the blast must then come within the next 10.
    Seconds(0.95f);
    EXPECT_FLOAT_EQ(front->EnemyCurrentHealth, 5000) << "nothing before the second is up";
    ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InCD; }, 10));
    EXPECT_FLOAT_EQ(front->EnemyCurrentHealth, 5000 - c.atk);
    EXPECT_FLOAT_EQ(diagonal->EnemyCurrentHealth, 5000 - c.atk);
    EXPECT_FLOAT_EQ(below->EnemyCurrentHealth, 5000 - c.atk);
    EXPECT_FLOAT_EQ(beside->EnemyCurrentHealth, 5000);
    EXPECT_FLOAT_EQ(above->EnemyCurrentHealth, 5000) << "two rows up";
    EXPECT_FLOAT_EQ(farBelow->EnemyCurrentHealth, 5000) << "two rows down";
    Frames(1);
    EXPECT_FLOAT_EQ(Data(hero).CurrentCardData.Hp, c.selfHpAfter);
    EXPECT_EQ(hero->state == State_Easy::Die, c.dies);
  }
}

TEST_F(ExploderTest, ItGoesOffWithNoEnemyNearAndHurtsOnlyThoseInTheBoxAtTheBlast) {
  game::Controller_Hero* hero = Exploder(100, 300);
  game::Controller_Enemy* leaves = Dummy({0.5f, 0}, 0, 1000);
  game::Controller_Enemy* enters = Dummy({3, 0}, 0, 1000);
  ExploderSkill& skill = Lit(hero);
  // The two enemies swap places while the fuse burns. The one that was near at firing keeps its
  // 1000 health and the newcomer drops to 900, so nobody is chosen before the blast.
  leaves->transform().SetPosition({3, 0, 0});
  enters->transform().SetPosition({0.5f, 0, 0});
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InCD; }, 70));
  EXPECT_FLOAT_EQ(leaves->EnemyCurrentHealth, 1000);
  EXPECT_FLOAT_EQ(enters->EnemyCurrentHealth, 900);
  Restart();
  // The battle was rebuilt, so the hero and its skill are fetched anew.
  hero = Exploder(100, 300);
  ExploderSkill& alone = Lit(hero);
  ASSERT_TRUE(FramesUntil([&] { return alone.skillState == SkillState::InCD; }, 70));
  Frames(1);
  EXPECT_FLOAT_EQ(Data(hero).CurrentCardData.Hp, 200) << "an exploder with nobody near still goes off";
}

class CrusherTest : public SkillFixture {
 protected:
  game::Controller_Hero* Crusher(float hp = 300) {
    game::Controller_Hero* hero = Hero(kCrusher, {-3, 0});
    for (game::CardData* card : {&Data(hero).CurrentCardData, &Data(hero).OriginalCardData}) card->Hp = hp;
    return hero;
  }
};

TEST_F(CrusherTest, ItWaitsForAnEnemyRightInFrontOfIt) {
  game::Controller_Hero* hero = Crusher();
  game::Controller_Enemy* enemy = Dummy({-1.5f, 0}, 0, 5000);  // 1.25 to its body: out of the 1-unit ray
  auto& skill = SkillOf<CrusherSkill>(hero);
  Seconds(2);
  EXPECT_EQ(skill.skillState, SkillState::InSkillDetection);
  EXPECT_FALSE(skill.isSkillOK);
  EXPECT_EQ(hero->state, State_Easy::Idle);
  // The near side of the body is now at -2.55, 0.45 from the hero and inside the ray.
  enemy->transform().SetPosition({-2.3f, 0, 0});
  EXPECT_TRUE(FramesUntil([&] { return hero->state == State_Easy::Skill; }, 5));
}

// The landing spot is fixed when the skill fires, but the blow belongs to the target itself.
// Moving the target to x 1 and putting a bystander on the old spot tells the two apart: the hero
// arrives at -2.4, the target loses 1800 and the bystander nothing.
TEST_F(CrusherTest, ItLandsWhereItsTargetStoodAndStrikesTheTargetWhereverItIsOnce) {
  game::Controller_Hero* hero = Crusher(50000);  // survives its own blow, to show it strikes once
  game::Controller_Enemy* target = Dummy({-2.4f, 0}, 0, 5000);
  auto& skill = SkillOf<CrusherSkill>(hero);
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  int fired = eng::Time::frameCount;
  EXPECT_NEAR(skill.endPoint.x, -2.4f, 1e-5f);
  // The target walks off; someone else stands where it was.
  target->transform().SetPosition({1, 0, 0});
  game::Controller_Enemy* bystander = Dummy({-2.4f, 0}, 0, 5000);
  ASSERT_TRUE(FramesUntil([&] { return skill._isAttack; }, 60));
  // 0.6 units at 3 units a second, arriving within 0.1 of the spot: about 10 frames.
  EXPECT_NEAR(eng::Time::frameCount - fired, 10, 2);
  EXPECT_NEAR(hero->transform().position().x, -2.4f, 0.1f);
  EXPECT_FLOAT_EQ(target->EnemyCurrentHealth, 5000 - 1800);
  EXPECT_FLOAT_EQ(bystander->EnemyCurrentHealth, 5000);
  EXPECT_FLOAT_EQ(Data(hero).CurrentCardData.Hp, 50000 - 1800);
  EXPECT_EQ(skill.skillState, SkillState::InCD);
  EXPECT_FLOAT_EQ(hero->HeroSpineAnimation->animationSpeed_Spine, 1.5f) << "its skeleton runs faster from the leap on";
  EXPECT_EQ(Out(content::CrushImpactPrefab()).size(), 1u);
  // The hero remains in its Skill state for these three seconds, so a blow repeated within that
  // state would show in the target's health.
  Seconds(3);
  EXPECT_EQ(hero->state, State_Easy::Skill) << "it stays in its Skill state";
  EXPECT_FLOAT_EQ(target->EnemyCurrentHealth, 5000 - 1800) << "one blow per Skill state";
}

// The blow costs the hero 1800 as well, far more than the 300 health used here.
TEST_F(CrusherTest, ItsOwnBlowKillsAStandardCrusher) {
  game::Controller_Hero* hero = Crusher();
  Dummy({-2.4f, 0}, 0, 5000);
  ASSERT_TRUE(FramesUntil([&] { return hero->state == State_Easy::Die; }, 180));
}

}  // namespace
}  // namespace skilltest
