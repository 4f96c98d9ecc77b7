/*
 * Two area skills fight in a small test battle: one marks a single enemy, shows a zone and stuns
 * around its mark; the other holds the enemies it saw in its box and hurts held enemies on its
 * row. Tests of detection alone switch the skill off and call the detection by hand. Tests of the
 * whole skill buy it, step frames until it reaches InSkillTime, move or add enemies, then run
 * until it ends. Results are read from the skill's fields and the enemies' state and health.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SkillTestKit.h"
#include "game/skill/HeroSkillEvent_Ambrel_Gulvane.h"
#include "game/skill/HeroSkillEvent_Velsha.h"

namespace skilltest {
namespace {

using herotest::kLobber;
using Lobber = game::HeroSkillEvent_Ambrel_Gulvane;

class LobberTest : public SkillFixture {
 protected:
  // A lobber that looks only with its skill (its own shots would muddle the counts).
  game::Controller_Hero* LobberAt(float x) {
    game::Controller_Hero* hero = Hero(kLobber, {x, 0});
    Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
    return hero;
  }
};

// Reach is measured to the body, the front limit to the enemy's position. From x 1, an enemy at
// 2.5 has its near side at 2.25, 1.25 away; at 3.4 the near side is 3.15, 2.15 away and out of
// reach. At 4.2 the near side is 3.95, within reach of x 3, yet the position is past 4 and no mark
// is made.
TEST_F(LobberTest, OnlyAnEnemyWithinTwoUnitsAndNotPastXFourMarksATarget) {
  struct Case {
    const char* what;
    float heroX, enemyX;  // the enemy's body reaches 0.25 to its left
    bool ready;
  };
  const Case cases[] = {
      {"close in front", 1, 2.5f, true},
      {"just over two units away", 1, 3.4f, false},
      {"within reach at x 3.9", 3, 3.9f, true},
      {"within reach but past x 4", 3, 4.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    game::Controller_Hero* hero = LobberAt(c.heroX);
    Buy(hero);
    game::Controller_Enemy* enemy = Dummy({c.enemyX, 0});
    Frames(3);
    auto& skill = SkillOf<Lobber>(hero);
    EXPECT_EQ(skill.isSkillOK, c.ready);
    EXPECT_EQ(skill._targetTR.Get() == &enemy->transform(), c.ready);
  }
}

TEST_F(LobberTest, NeitherTheFlagNorTheMarkIsClearedWhenTheEnemyMovesOn) {
  game::Controller_Hero* hero = LobberAt(1);
  // The purchase flag is set without moving the counter, and one frame lets the skill start before
  // it is switched off.
  hero->IsLevel_Skill = true;
  Frames(1);
  auto& skill = SkillOf<Lobber>(hero);
  skill.SetEnabled(false);  // the detection alone, called by hand
  game::Controller_Enemy* enemy = Dummy({2.5f, 0});
  skill.InSkillRaycastDetection();
  ASSERT_TRUE(skill.isSkillOK);
  // At x 8 the enemy is beyond both limits, so the next detection finds nothing and must leave the
  // earlier result alone.
  enemy->transform().SetPosition({8, 0, 0});
  skill.InSkillRaycastDetection();
  EXPECT_TRUE(skill.isSkillOK);
  EXPECT_EQ(skill._targetTR.Get(), &enemy->transform());
  hero->IsLevel_Skill = false;
  // Cleared by hand, since detection does not clear it; the enemy then returns to a spot that
  // worked before, which leaves the missing purchase as the one reason for no mark.
  skill.isSkillOK = false;
  enemy->transform().SetPosition({2.5f, 0, 0});
  skill.InSkillRaycastDetection();
  EXPECT_FALSE(skill.isSkillOK) << "no mark while the skill is not bought";
}

TEST_F(LobberTest, TheZoneStaysWhereTheTargetStoodWhileTheStunsFollowItTwice) {
  game::Controller_Hero* hero = LobberAt(0);
  Buy(hero);
  game::Controller_Enemy* target = Dummy({1.5f, 0});
  auto& skill = SkillOf<Lobber>(hero);
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  int fired = eng::Time::frameCount;
  eng::GameObject* zone = skill.skillRange_Ambrel_Gulvane.Get();
  ASSERT_TRUE(zone->activeSelf());
  EXPECT_NEAR(zone->transform().position().x, 1.5f, 1e-5f);
  // The target is carried off; one enemy stands by it, another where the zone is drawn.
  target->transform().SetPosition({2.6f, 0, 0});
  // 0.7 to the side of the moved target and a row above it, but 1.8 from the drawn zone. The next
  // enemy is the reverse: 0.2 from the zone and 1.3 from the target.
  game::Controller_Enemy* byTarget = Dummy({3.3f, 1}, 1);
  game::Controller_Enemy* byZone = Dummy({1.3f, 0}, 0);
  std::vector<int> stuns;
  // The 200-frame cap ends the loop even if the skill never leaves InSkillTime.
  while (skill.skillState == SkillState::InSkillTime && eng::Time::frameCount - fired < 200) {
    Frames(1);
    if (target->state == State_Easy::Reeling) {
      stuns.push_back(eng::Time::frameCount - fired);
      target->state = State_Easy::Walk;  // stand it up again to see the next stun
    }
  }
  ASSERT_EQ(stuns.size(), 2u) << "two ticks in two seconds";
  EXPECT_NEAR(stuns[0], 60, 1);
  EXPECT_NEAR(stuns[1], 120, 1);
  EXPECT_EQ(byTarget->state, State_Easy::Reeling) << "the box follows the target";
  EXPECT_NE(byZone->state, State_Easy::Reeling) << "the drawn zone does not stun";
  EXPECT_NEAR(zone->transform().position().x, 1.5f, 1e-5f);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_EQ(skill._targetTR.Get(), nullptr);
  EXPECT_TRUE(skill.enemies_NineSquareGrid.empty());
}

}  // namespace
}  // namespace skilltest

namespace skilltest {
namespace {

using Velsha = game::HeroSkillEvent_Velsha;

class VelshaSkillTest : public SkillFixture {};

// Readiness sticks once an enemy has been seen: neither moving it out of the box nor deactivating
// it makes a later detection take the flag back.
TEST_F(VelshaSkillTest, AnEnemyThatHasPassedThroughItsBoxKeepsItReady) {
  game::Controller_Hero* hero = nullptr;
  Velsha& skill = Held<Velsha>(kStunner, hero, {0, 0});
  skill.InSkillRaycastDetection();
  EXPECT_FALSE(skill.isSkillOK);
  game::Controller_Enemy* enemy = Standing({0.8f, 0});
  skill.InSkillRaycastDetection();
  ASSERT_TRUE(skill.isSkillOK);
  enemy->transform().SetPosition({6, 0, 0});
  skill.InSkillRaycastDetection();
  EXPECT_TRUE(skill.isSkillOK);
  enemy->gameObject().SetActive(false);  // dead and back in its pool
  skill.InSkillRaycastDetection();
  EXPECT_TRUE(skill.isSkillOK);
}

// The enemies separate the two effects. Being seen in the box before firing decides who is held;
// being in the Reeling state on row 2 decides who is hurt. An enemy that meets just one of the
// damage conditions keeps its 1000 health.
TEST_F(VelshaSkillTest, ForThreeSecondsItHoldsWhatItSawAndHurtsTheHeldEnemiesOfItsRowOnceASecond) {
  game::Controller_Hero* hero = Hero(kStunner, {0, 0});
  Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
  hero->row = 2;
  Buy(hero);
  game::Controller_Enemy* boxed = Standing({0.8f, 0}, 2, 1000, true);
  game::Controller_Enemy* boxedAbove = Standing({-0.5f, 1}, 3, 1000, true);
  game::Controller_Enemy* onTheRow = Standing({5, 0}, 2);       // far down the row, walking
  game::Controller_Enemy* heldElsewhere = Standing({7, 0}, 2);  // held by something else
  auto& skill = SkillOf<Velsha>(hero);
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  int fired = eng::Time::frameCount;
  // Set by hand after firing, so this enemy was never in the skill's box; its damage shows that
  // the ticks go by state and row, whoever caused the hold.
  heldElsewhere->state = State_Easy::Reeling;
  // As far to the left as the boxed enemy is to the right, but placed after the skill fired: the
  // hold works from what detection gathered earlier.
  game::Controller_Enemy* late = Standing({-0.8f, 0}, 2);
  EXPECT_TRUE(skill.skillRange->activeSelf());
  Frames(1);
  EXPECT_EQ(boxed->state, State_Easy::Reeling);
  EXPECT_EQ(boxedAbove->state, State_Easy::Reeling);
  EXPECT_NE(late->state, State_Easy::Reeling) << "not seen before it fired";
  EXPECT_FALSE(Out(content::StunStarsPrefab()).empty());
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InCD; }, 200));
  EXPECT_NEAR(eng::Time::frameCount - fired, 180, 1) << "a fixed three seconds";
  EXPECT_FLOAT_EQ(boxed->EnemyCurrentHealth, 1000 - 3 * 35) << "three ticks of the card's SkilllAtk";
  EXPECT_FLOAT_EQ(heldElsewhere->EnemyCurrentHealth, 1000 - 3 * 35) << "held, and on its row";
  EXPECT_FLOAT_EQ(boxedAbove->EnemyCurrentHealth, 1000) << "held, but not on its row";
  EXPECT_FLOAT_EQ(onTheRow->EnemyCurrentHealth, 1000) << "on its row, but not held";
  EXPECT_FALSE(skill.skillRange->activeSelf());
  EXPECT_TRUE(skill.enemies_NineSquareGrid.empty());
  EXPECT_TRUE(skill.enemies_StraightLine.empty());
  // Its own three seconds up, the boxed enemy comes out of its stun as the hold ends.
  EXPECT_TRUE(FramesUntil([&] { return boxed->state != State_Easy::Reeling; }, 3));
}

}  // namespace
}  // namespace skilltest
