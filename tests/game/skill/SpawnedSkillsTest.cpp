/*
 * Skills that put something on the field are tested here: a projectile that roams the view, a
 * charge that runs down a row, and blades that stay in front of their hero. Most tests hold the
 * skill's cycle and call detection and trigger one at a time, then look up the released object in
 * its pool and check the values handed to it. The projectile is also released without a hero to
 * test its lifetime, turning and damage. The blades are tested through the full cycle, since their
 * cuts depend on it running over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "SkillTestKit.h"
#include "content/skill/SkillContent.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "game/skill/HeroSkillEvent_Drossel_Ismere.h"
#include "game/skill/HeroSkillEvent_Eskavel.h"
#include "game/skill/HeroSkillEvent_Rudmar.h"
#include "game/skill/RandomMovementAtEdge.h"

namespace skilltest {
namespace {

using herotest::kShooter;
using Shooter = game::HeroSkillEvent_Drossel_Ismere;

class ShooterSkillTest : public SkillFixture {
 protected:
  Shooter& Skill(game::Controller_Hero*& hero, bool bought = true) {
    return Held<Shooter>(kShooter, hero, {-3, 0}, bought);
  }
};

// Detection has three outcomes: an enemy up to the limit sets the flag, an empty row clears it,
// and an enemy past x 4 leaves it as it was. That last outcome needs both starting values, since
// either one alone would look the same as a plain set or clear.
TEST_F(ShooterSkillTest, ForTheShooterAndRudmarOnlyEnemiesWithinTheFrontLineChangeReadiness) {
  struct Case {
    const char* what;
    std::optional<float> enemyX;
    bool before, after;
  };
  const Case cases[] = {
      {"an enemy at x 3.9 readies it", 3.9f, false, true},
      {"an enemy past x 4 leaves it unready", 4.5f, false, false},
      {"an enemy past x 4 leaves it ready", 4.5f, true, true},
      {"nothing on the row clears it", std::nullopt, true, false},
  };
  for (const char* key : {kShooter, kCharger}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key) + ": " + c.what);
      Restart();
      game::Controller_Hero* hero = nullptr;
      // Fetched by the base type, so one loop serves both heroes with whichever skill each
      // carries.
      game::HeroSkillEvent& skill = Held<game::HeroSkillEvent>(key, hero);
      if (c.enemyX) Dummy({*c.enemyX, 0});
      skill.isSkillOK = c.before;
      skill.InSkillRaycastDetection();
      EXPECT_EQ(skill.isSkillOK, c.after);
    }
  }
}

TEST_F(ShooterSkillTest, EachTriggerReleasesOneProjectileWithTheCardsDurationAndDamage) {
  game::Controller_Hero* hero = nullptr;
  Shooter& skill = Skill(hero, false);
  Dummy({0, 0});
  skill.InSkillRaycastDetection();
  // Without the purchase a trigger still uses up the ready flag but releases nothing.
  skill.TriggerHeroSkill();
  EXPECT_FALSE(skill.isSkillOK);
  EXPECT_TRUE(Out(content::RoamingBoltPrefab()).empty()) << "nothing until the skill is bought";
  hero->IsLevel_Skill = true;
  // Held has switched the cycle off, so the state is put back by hand before detection is called
  // again.
  skill.skillState = SkillState::InSkillDetection;
  skill.InSkillRaycastDetection();
  ASSERT_TRUE(skill.isSkillOK);
  skill.TriggerHeroSkill();
  auto out = Out(content::RoamingBoltPrefab());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(skill.skillState, SkillState::InCD);
  EXPECT_FALSE(skill.isSkillOK);
  auto* roam = out[0]->GetComponent<game::RandomMovementAtEdge>();
  EXPECT_FLOAT_EQ(roam->desTime, 8) << "the card's SkillDuration";
  EXPECT_FLOAT_EQ(roam->Atk, 30) << "the card's SkilllAtk";
  EXPECT_TRUE(out[0]->CompareTag("TTT"));
  // The flag is already false and the state is InCD, yet a second projectile comes out: the
  // trigger itself does not ask whether the skill is ready.
  skill.TriggerHeroSkill();
  EXPECT_EQ(Out(content::RoamingBoltPrefab()).size(), 2u);
}

class RoamingProjectileTest : public SkillFixture {
 protected:
  // A projectile from its pool at a point, held still unless told to fly.
  game::RandomMovementAtEdge* Bolt(eng::Vector3 at, float life, float atk, bool still = true) {
    eng::GameObject* g = game::ObjectPoolManager::Release(content::RoamingBoltPrefab(), at);
    auto* roam = g->GetComponent<game::RandomMovementAtEdge>();
    // Lifetime and damage are written after the release, when the object is already active, so the
    // projectile has to honour values that arrive late.
    roam->desTime = life;
    roam->Atk = atk;
    if (still) roam->speed = 0;
    return roam;
  }
};

// The age starts again with each showing. The first life of 8 s ends after 480 frames; the second
// must last its own 120 frames, although the object had by then already been out for far longer
// than 2 s.
TEST_F(RoamingProjectileTest, ItLivesItsLifetimeFromEachReleaseAlsoWhenReused) {
  game::RandomMovementAtEdge* bolt = Bolt({0, 0, 1}, 8, 0);
  int released = eng::Time::frameCount;
  ASSERT_TRUE(FramesUntil([&] { return !bolt->gameObject().activeSelf(); }, 600));
  EXPECT_NEAR(eng::Time::frameCount - released, 480, 1);
  // Shown again by its pool, with a shorter lifetime written after the release.
  bolt->gameObject().SetActive(true);
  bolt->desTime = 2;
  released = eng::Time::frameCount;
  ASSERT_TRUE(FramesUntil([&] { return !bolt->gameObject().activeSelf(); }, 600));
  EXPECT_NEAR(eng::Time::frameCount - released, 120, 1);
}

// Each projectile is put close to an edge, given one frame, and judged by the direction it then
// has. Near the right edge x must be negative and y may be anything; in a corner both signs are
// fixed. The direction must also have length 1, so that turning does not change how fast it flies.
TEST_F(RoamingProjectileTest, AtAnEdgeOfTheViewItTurnsAwayFromIt) {
  struct Case {
    const char* where;
    eng::Vector2 viewport;
    int sx, sy;  // the sign the new direction must have (0: either)
  };
  const Case cases[] = {
      {"right", {0.97f, 0.5f}, -1, 0},
      {"left", {0.03f, 0.5f}, 1, 0},
      {"top", {0.5f, 0.97f}, 0, -1},
      {"bottom", {0.5f, 0.03f}, 0, 1},
      {"top-right corner", {0.98f, 0.98f}, -1, -1},
      {"bottom-left corner", {0.02f, 0.02f}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Twenty tries for each place, so a direction that points the right way by luck is unlikely to
    // pass.
    for (int attempt = 0; attempt < 20; ++attempt) {
      // Viewport coordinates run from 0 to 1 across the view. Only x and y of the result are used;
      // the projectile keeps its own z of 1.
      eng::Vector3 at = camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10});
      game::RandomMovementAtEdge* bolt = Bolt({at.x, at.y, 1}, 15, 0);
      Frames(1);
      eng::Vector2 d = bolt->moveDirection;
      EXPECT_NEAR(d.x * d.x + d.y * d.y, 1, 1e-4f);
      if (c.sx) {
        EXPECT_GT(d.x * c.sx, 0);
      }
      if (c.sy) {
        EXPECT_GT(d.y * c.sy, 0);
      }
      bolt->gameObject().SetActive(false);
    }
  }
  // Flying free, it stays in the view.
  game::RandomMovementAtEdge* bolt = Bolt({0, 0, 1}, 15, 0, false);
  // Six hundred frames are ten seconds, within the 15 s lifetime, so the projectile does not
  // expire during the check. The limits allow it 5% of the view beyond each edge.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    eng::Vector3 v = camera->WorldToViewportPoint(bolt->transform().position());
    ASSERT_TRUE(v.x > -0.05f && v.x < 1.05f && v.y > -0.05f && v.y < 1.05f) << "frame " << i;
  }
  EXPECT_NEAR(bolt->transform().rotationZ(),
              std::atan2(bolt->moveDirection.y, bolt->moveDirection.x) * eng::Mathf::Rad2Deg, 0.01f)
      << "it faces where it flies";
}

// Damage falls on leaving a body, not on touching it. The projectile has no speed of its own here
// and is moved by hand: out to x 2 costs the enemy 30, back in costs nothing, and out again brings
// it from 970 to 940.
TEST_F(RoamingProjectileTest, AnEnemyIsHurtEachTimeTheProjectileFliesOutOfIt) {
  game::Controller_Enemy* enemy = Dummy({0, 0}, 0, 1000);
  game::RandomMovementAtEdge* bolt = Bolt({0, 0, 1}, 15, 30);
  Frames(3);
  EXPECT_FLOAT_EQ(enemy->EnemyCurrentHealth, 1000) << "entering does no harm";
  for (int pass = 1; pass <= 2; ++pass) {
    bolt->transform().SetPosition({2, 0, 1});
    Frames(3);
    EXPECT_FLOAT_EQ(enemy->EnemyCurrentHealth, 1000 - 30 * pass);
    // Goes back inside for the next pass, and after the last one leaves the projectile within the
    // enemy, as the expiry check below needs.
    bolt->transform().SetPosition({0, 0, 1});
    Frames(3);
  }
  // Still inside when its lifetime ends: it vanished there and did not pass through.
  bolt->desTime = 0;
  Frames(3);
  ASSERT_FALSE(bolt->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(enemy->EnemyCurrentHealth, 940);
}

}  // namespace
}  // namespace skilltest

namespace skilltest {
namespace {

using Rudmar = game::HeroSkillEvent_Rudmar;
using Eskavel = game::HeroSkillEvent_Eskavel;

class RudmarSkillTest : public SkillFixture {};

// The charge passes through both enemies on row 2 and goes on, so each ends at 850 after a single
// hit of 150. The way from -3 to 4.5 is 7.5 units, about 90 frames at five units a second.
TEST_F(RudmarSkillTest, ItsChargeRunsDownItsRowStrikingEachEnemyOnceAndEndsPastTheFrontLine) {
  game::Controller_Hero* hero = nullptr;
  Rudmar& skill = Held<Rudmar>(kCharger, hero);
  // Must be set before the trigger, as the released weapon is checked for carrying the hero's row.
  hero->row = 2;
  game::Controller_Enemy* first = Standing({-1, 0}, 2);
  game::Controller_Enemy* second = Standing({1.5f, 0}, 2);
  game::Controller_Enemy* otherRow = Standing({0, 1.05f}, 3);
  skill.InSkillRaycastDetection();
  ASSERT_TRUE(skill.isSkillOK);
  skill.TriggerHeroSkill();
  EXPECT_EQ(skill.skillState, SkillState::InCD) << "an instant skill";
  auto out = Out(content::RudmarChargePrefab());
  ASSERT_EQ(out.size(), 1u);
  auto* weapon = out[0]->GetComponent<game::WeaponAttackRange>();
  EXPECT_EQ(weapon->weaponType, game::WeaponType::weapon_Skill_Rudmar);
  EXPECT_EQ(weapon->row, 2);
  EXPECT_FLOAT_EQ(weapon->attack, 150) << "the card's SkilllAtk";
  EXPECT_NEAR(out[0]->transform().position().x, -3, 1e-5f);
  // Five units a second from the weapon table: from x -3 past 4.5 in about 1.5 s.
  ASSERT_TRUE(FramesUntil([&] { return !out[0]->activeSelf(); }, 200));
  EXPECT_FLOAT_EQ(first->EnemyCurrentHealth, 850);
  EXPECT_FLOAT_EQ(second->EnemyCurrentHealth, 850);
  EXPECT_FLOAT_EQ(otherRow->EnemyCurrentHealth, 1000) << "its body keeps to its row";
}

class EskavelSkillTest : public SkillFixture {};

// With the hero at -3, an enemy at -2.2 has its near side at -2.45, 0.55 away and within the unit;
// at -1.6 it is 1.15 away. Unlike a skill that keeps its mark, this one loses its readiness as
// soon as a detection finds nobody in front.
TEST_F(EskavelSkillTest, ReadyOnlyWhileAnEnemyIsWithinOneUnitInFrontOfIt) {
  struct Case {
    const char* what;
    float enemyX;  // the hero stands at -3; bodies reach 0.25 to either side
    bool ready;
  };
  const Case cases[] = {
      {"close in front", -2.2f, true},
      {"just beyond the unit", -1.6f, false},
      {"behind it", -3.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    game::Controller_Hero* hero = nullptr;
    Eskavel& skill = Held<Eskavel>(kGuard, hero);
    game::Controller_Enemy* enemy = Standing({c.enemyX, 0});
    skill.InSkillRaycastDetection();
    EXPECT_EQ(skill.isSkillOK, c.ready);
    enemy->transform().SetPosition({5, 0, 0});
    skill.InSkillRaycastDetection();
    EXPECT_FALSE(skill.isSkillOK) << "and not once it has gone";
  }
}

// The first cut comes as the blades appear, the next ones a second apart. The enemy in front takes
// only the first, 25, before it is moved away; the one moved into its place takes the three that
// follow and ends at 4925. The blades vanish after 600 frames in all, whether or not anyone is
// left in them.
TEST_F(EskavelSkillTest, ItsBladesShowForTenSecondsAndCutWhatStandsInThemEverySecond) {
  game::Controller_Hero* hero = Hero(kGuard, {-3, 0});
  // Given before the skill fires, so that the blades can take the hero's layer and sit one order
  // above it, at 3.
  hero->SetSpineSortingLayer("Plant_3", 2);
  Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
  Buy(hero);
  game::Controller_Enemy* inFront = Standing({-2.3f, 0}, 0, 5000);
  game::Controller_Enemy* further = Standing({-1.2f, 0}, 0, 5000);
  auto& skill = SkillOf<Eskavel>(hero);
  ASSERT_TRUE(FramesUntil([&] { return skill.skillState == SkillState::InSkillTime; }, 120));
  eng::GameObject* blades = skill.skillObject_Eskavel.Get();
  EXPECT_EQ(blades->GetComponent<eng::SortingGroup>()->sortingLayerName, "Plant_3");
  EXPECT_EQ(blades->GetComponent<eng::SortingGroup>()->sortingOrder, 3);
  int shown = eng::Time::frameCount;
  Frames(1);
  EXPECT_FLOAT_EQ(inFront->EnemyCurrentHealth, 5000 - 25) << "a cut as they appear, by the card's SkilllAtk";
  inFront->transform().SetPosition({6, 0, 0});  // however the enemies move, the blades stay
  further->transform().SetPosition({-2.3f, 0, 0});
  Seconds(3);
  EXPECT_FLOAT_EQ(further->EnemyCurrentHealth, 5000 - 3 * 25);
  ASSERT_TRUE(FramesUntil([&] { return !blades->activeSelf(); }, 600));
  EXPECT_NEAR(eng::Time::frameCount - shown, 600, 1);
  EXPECT_EQ(skill.skillState, SkillState::InCD);
  EXPECT_FLOAT_EQ(inFront->EnemyCurrentHealth, 5000 - 25);
}

}  // namespace
}  // namespace skilltest
