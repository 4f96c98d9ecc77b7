/*
 * Places heroes and dummy enemies in a bare scene, steps frames, and checks two results: the
 * hero's state, and the enemy that detection remembers or lists. Three ways of looking are
 * covered: a ray along the hero's row, the box used with the broadsword, and the homing search
 * that fills a target list. Detection works inside the frame loop, so each expectation about a new
 * enemy or weapon needs at least one frame stepped first. Looped cases call Restart() before
 * building their own hero.
 */
#include <gtest/gtest.h>

#include "HeroTestKit.h"

namespace herotest {
namespace {

class HeroAttackRaycastDetectionTest : public HeroFixture {
 protected:
  static game::HeroAttackRaycastDetection& Detection(game::Controller_Hero* hero) {
    return Part<game::HeroAttackRaycastDetection>(hero);
  }
};

TEST_F(HeroAttackRaycastDetectionTest, TheRayIgnoresEnemiesPastTheFieldEdge) {
  struct Case {
    float enemyX;
    bool attacks;
  };
  // The edge itself still counts: 3.3 is attacked and 3.31 is not. From the hero at -3 the
  // rejected enemy is 6.31 away, well within the shooter's ray of 9, so only the edge can rule it
  // out.
  for (const Case& c : {Case{3.3f, true}, Case{3.31f, false}, Case{1.f, true}}) {
    SCOPED_TRACE(c.enemyX);
    Restart();
    game::Controller_Hero* hero = Hero(kShooter, {-3, 0});
    game::Controller_Enemy* enemy = Dummy({c.enemyX, 0});
    Frames(2);
    EXPECT_EQ(hero->state == State_Easy::Attack, c.attacks);
    // In the rejected case this asks only that the stored transform is not this enemy's; it does
    // not demand null.
    EXPECT_EQ(Detection(hero).GetEnemyTransform() == &enemy->transform(), c.attacks);
  }
}

TEST_F(HeroAttackRaycastDetectionTest, LosingTheTargetEndsTheAttack) {
  game::Controller_Hero* hero = Hero(kShooter, {-3, 0});
  game::Controller_Enemy* enemy = Dummy({1, 0});
  Frames(2);
  ASSERT_EQ(hero->state, State_Easy::Attack);
  enemy->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(hero->state, State_Easy::Idle);
  // A stored transform therefore does not mean that an enemy is in sight now; the state tells
  // that.
  EXPECT_EQ(Detection(hero).GetEnemyTransform(), &enemy->transform()) << "the last enemy seen is kept";
}

TEST_F(HeroAttackRaycastDetectionTest, QuillonWatchesButNeverAttacks) {
  game::Controller_Hero* hero = Hero(kQuillon, {-3, 0});
  game::Controller_Enemy* first = Dummy({1, 0});
  // Thirty frames, where the shooter needs two to attack, so a late start of an attack would show
  // as well.
  Frames(30);
  EXPECT_EQ(hero->state, State_Easy::Idle);
  EXPECT_EQ(Detection(hero).GetEnemyTransform(), &first->transform());
  first->gameObject().SetActive(false);
  game::Controller_Enemy* second = Dummy({2, 0});
  // With the first enemy inactive, the stored transform can change only if the hero is still
  // looking while idle.
  Frames(2);
  EXPECT_EQ(Detection(hero).GetEnemyTransform(), &second->transform());
}

TEST_F(HeroAttackRaycastDetectionTest, KindsThatNeverLookStayIdle) {
  for (const char* key : {kCrusher, kExploder, kSun}) {
    SCOPED_TRACE(key);
    Restart();
    game::Controller_Hero* hero = Hero(key, {-3, 0});
    // Half a unit ahead, so distance cannot be what keeps these heroes idle.
    Dummy({-2.5f, 0});
    Frames(30);
    EXPECT_EQ(hero->state, State_Easy::Idle);
    EXPECT_EQ(Detection(hero).GetEnemyTransform(), nullptr);
  }
}

TEST_F(HeroAttackRaycastDetectionTest, TheBroadswordUsesItsBoxFromTheNextFrame) {
  game::Controller_Hero* hero = Hero(kWall, {-3, 0});
  // Above the ray but inside the 1.5 x 2.8 box in front of the hero.
  game::Controller_Enemy* enemy = Dummy({-2.5f, 1.1f}, 1, 100, {0.3f, 0.3f});
  // With the hero's starting weapon only the ray looks, and it passes under this enemy.
  Frames(3);
  EXPECT_EQ(hero->state, State_Easy::Idle);
  // Written straight to the field, with no card involved: detection has to read the weapon anew on
  // the following frame.
  hero->weapon = WeaponType::weapon_Melee_阔刀;
  Frames(1);
  EXPECT_EQ(hero->state, State_Easy::Attack);
  EXPECT_EQ(Detection(hero).GetEnemyTransform(), &enemy->transform());
  // The box has no edge limit: it ends the attack only when it finds nobody.
  enemy->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(hero->state, State_Easy::Idle);
}

TEST_F(HeroAttackRaycastDetectionTest, HomingSearchKeepsTheTwoNearestInAnyRow) {
  game::Controller_Hero* hero = Hero(kHoming, {-3, 0});
  game::Controller_Enemy* ownRowFar = Dummy({0.5f, 0}, 0);       // 3.5 away
  game::Controller_Enemy* otherRowNear = Dummy({-2, 1.02f}, 1);  // about 1.4 away
  game::Controller_Enemy* middle = Dummy({-1, 0}, 0);            // 2 away
  Dummy({1.6f, 0}, 0);                                           // 4.6 along x: out of reach
  Dummy({-2.5f, 0}, 0, 0);                                       // no health left
  Frames(10);
  // A reference to the live list, so the checks after the second wait see its new content without
  // fetching it again.
  auto& list = Data(hero).targetList;
  ASSERT_EQ(list.size(), 2u);
  // Sorted by distance and not by row: about 1.4 comes first, then 2, and the enemy at 3.5 is
  // crowded out. The one without health is only 0.5 away and would lead the list if health were
  // not checked.
  EXPECT_EQ(list[0].Get(), &otherRowNear->gameObject());
  EXPECT_EQ(list[1].Get(), &middle->gameObject());
  EXPECT_EQ(hero->state, State_Easy::Attack);
  middle->gameObject().SetActive(false);
  otherRowNear->gameObject().SetActive(false);
  Frames(10);
  ASSERT_EQ(list.size(), 1u);
  // The enemy at 3.5 moves up once the nearer two are inactive, which shows it was within reach
  // before and left out only by the limit of two.
  EXPECT_EQ(list[0].Get(), &ownRowFar->gameObject());
}

TEST_F(HeroAttackRaycastDetectionTest, HomingSearchSkipsEnemiesStillWalkingIn) {
  game::Controller_Hero* hero = Hero(kHoming, {0, 0});
  // The distance of 3.3 is less than the 3.5 the search accepts in the test above, so the position
  // rules this enemy out. The ray, by contrast, still accepts an enemy at 3.3.
  Dummy({3.3f, 0});
  Frames(10);
  EXPECT_TRUE(Data(hero).targetList.empty());
  EXPECT_EQ(hero->state, State_Easy::Idle);
}

TEST_F(HeroAttackRaycastDetectionTest, TheHomingShooterDoesNotSearchInSkillOrDie) {
  for (State_Easy s : {State_Easy::Skill, State_Easy::Die}) {
    SCOPED_TRACE(game::ToString(s));
    Restart();
    game::Controller_Hero* hero = Hero(kHoming, {-3, 0});
    Frames(1);
    hero->ChangeState(s);
    // Added after the state change, so an earlier search cannot have put it in the list.
    Dummy({-1, 0});
    Frames(10);
    EXPECT_TRUE(Data(hero).targetList.empty());
  }
}

}  // namespace
}  // namespace herotest
