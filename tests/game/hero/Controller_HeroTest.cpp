/*
 * Runs whole heroes in a small world and checks what a player would notice: starting weapons and
 * levels, health limits, death and the freeing of the cell, shots, skills and the level-up panel.
 * Heroes are created with Hero, driven by frames, by direct calls such as AttackEvent or BeHit, or
 * by simulated mouse input, and then examined through their parts. Some effects happen inside the
 * call and others need a frame or a delay, so the number of frames between steps is part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeroTestKit.h"
#include "game/hero/HeroLevelUp.h"
#include "game/hero/HeroSpineAnimation.h"

namespace herotest {
namespace {

class Controller_HeroTest : public HeroFixture {
 protected:
  void TearDown() override {
    // Destroys the swaps while the fixture's world still exists; left to the member's destructor,
    // they would go only after the base TearDown.
    swaps.clear();
    HeroFixture::TearDown();
  }
  // Call this before creating the hero, as the tests do, so that the hero is built with the
  // counting skill that Skill looks for.
  void UseCountingSkill(const char* key) { swaps.push_back(std::make_unique<CountingSkillSwap>(key)); }
  std::vector<std::unique_ptr<CountingSkillSwap>> swaps;
  static CountingSkill& Skill(game::Controller_Hero* hero) { return Part<CountingSkill>(hero); }
};

TEST_F(Controller_HeroTest, CreationArmsAndLevelsEachKind) {
  struct Case {
    const char* key;
    WeaponType weapon;
    bool skill;
  };
  const Case cases[] = {
      {kShooter, WeaponType::weapon_LongRange_Volkan, false}, {kHoming, WeaponType::weapon_LongRange_Volkan, false},
      {kLobber, WeaponType::weapon_LongRange_Garrow, false},  {kCrusher, WeaponType::weapon_Melee_拳, true},
      {kExploder, WeaponType::weapon_Melee_拳, true},         {kWall, WeaponType::weapon_Melee_拳, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    game::Controller_Hero* hero = Hero(c.key, {-2, 0});
    EXPECT_EQ(hero->weapon, c.weapon);
    EXPECT_EQ(hero->IsLevel_Skill, c.skill);
    EXPECT_EQ(Data(hero).CurrentCardData.Name, c.key);
    EXPECT_TRUE(hero->MyDataController && hero->HeroSkillEvent && hero->HeroSpineAnimation);
    // Each hero is removed before the next one is created on the same spot.
    eng::Object::Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(Controller_HeroTest, HealthIsHeldBetweenMinusHalfAndTheRecord) {
  game::Controller_Hero* hero = Hero(kShooter, {-2, 0});
  Frames(1);
  // A full record of 300 gives 300 / 300 * 5 = 5.
  EXPECT_FLOAT_EQ(hero->healthBarLength, 5);
  Data(hero).CurrentCardData.Hp = 450;  // healing past the record is cut back
  Frames(1);
  EXPECT_FLOAT_EQ(Data(hero).CurrentCardData.Hp, 300);
  // 300 - 1000 is -700, which the next frame raises to -0.5. The limits are applied by the hero's
  // frame and not by the hit, so code that reads Hp straight after BeHit can see values outside
  // them.
  Data(hero).BeHit(1000);
  Frames(1);
  EXPECT_FLOAT_EQ(Data(hero).CurrentCardData.Hp, -0.5f);
  EXPECT_FLOAT_EQ(hero->healthBarLength, -0.5f / 300 * 5);
}

TEST_F(Controller_HeroTest, DyingFreesTheCellAtOnceAndTheBodyGoesAfterASecond) {
  game::PlacementGrid* cell = MakeCell(0, 0, {-3, 0});
  game::Controller_Hero* hero = Hero(kShooter, {-3, -0.2f}, 0, cell);
  // The reference turns empty when the object is freed, which the raw hero pointer cannot show.
  eng::Ref<eng::GameObject> body(&hero->gameObject());
  Frames(1);
  Data(hero).BeHit(9999);
  // No frame has run since the hit: the state change and the freeing of the cell both happen
  // inside BeHit.
  EXPECT_EQ(hero->state, State_Easy::Die);
  EXPECT_FALSE(cell->IsPlacement);
  EXPECT_FALSE(cell->CurrentHero);
  Frames(50);
  ASSERT_TRUE(body);
  // The body is still there but can no longer be touched. It has to vanish within the next sixty
  // frames, though not before one second of game time.
  EXPECT_FALSE(hero->gameObject().GetComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_TRUE(FramesUntil([&] { return !body; }, 60));
  EXPECT_GE(eng::Time::time, 1.f);
}

TEST_F(Controller_HeroTest, AHeroPlacedOnAFadingCellKeepsIt) {
  game::PlacementGrid* cell = MakeCell(0, 0, {-3, 0});
  game::Controller_Hero* old = Hero(kShooter, {-3, -0.2f}, 0, cell);
  eng::Ref<eng::GameObject> oldBody(&old->gameObject());
  Frames(1);
  Data(old).BeHit(9999);
  // The new hero takes the cell while the old body is still fading. The old body's removal must
  // leave the cell alone, or it would mark an occupied cell as free.
  game::Controller_Hero* fresh = Hero(kWall, {-3, -0.2f}, 0, cell);
  ASSERT_TRUE(FramesUntil([&] { return !oldBody; }, 120));
  EXPECT_TRUE(cell->IsPlacement);
  EXPECT_EQ(cell->CurrentHero.Get(), &fresh->gameObject());
}

TEST_F(Controller_HeroTest, HomingShotsFollowTheTargetList) {
  struct Case {
    int targets;
    int shots;
    int secondTarget;  // which entry the delayed shot aims at
  };
  // With two targets the delayed shot takes the second, with one it falls back to the first, and
  // with none nothing is fired, so the -1 is not used.
  for (const Case& c : {Case{2, 2, 1}, Case{1, 2, 0}, Case{0, 0, -1}}) {
    SCOPED_TRACE(c.targets);
    // Starts each case afresh, so that shots left from the one before are not counted.
    Restart();
    game::Controller_Hero* hero = Hero(kHoming, {-3, 0});
    hero->IsLevel_Attribute = true;
    Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);  // the list is ours alone
    Frames(1);
    std::vector<eng::GameObject*> targets;
    for (int i = 0; i < c.targets; ++i) {
      targets.push_back(&Dummy({-1.f + i, 0})->gameObject());
      Data(hero).targetList.emplace_back(targets.back());
    }
    hero->AttackEvent();
    Frames(1);
    auto first = Shots(WeaponType::weapon_LongRange_Volkan);
    ASSERT_EQ(first.size(), c.shots ? 1u : 0u);
    if (c.shots) {
      EXPECT_EQ(first[0]->_targetObject_Morwick子弹.Get(), targets[0]);
    }
    Frames(20);
    auto all = Shots(WeaponType::weapon_LongRange_Volkan);
    ASSERT_EQ(static_cast<int>(all.size()), c.shots);
    if (c.shots == 2) {
      // Picks whichever shot is not the first one, so the test does not rely on the order in which
      // Shots lists them.
      game::WeaponAttackRange* second = all[0] == first[0] ? all[1] : all[0];
      EXPECT_EQ(second->_targetObject_Morwick子弹.Get(), targets[c.secondTarget]);
      EXPECT_TRUE(second->IsAttack_Nessim_Duvessa);
    }
  }
}

TEST_F(Controller_HeroTest, ShooterWithTheAttributeLevelFiresAgainAQuarterSecondLater) {
  game::Controller_Hero* hero = Hero(kShooter, {-3, 0});
  Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
  Frames(1);
  hero->AttackEvent();
  Frames(1);
  EXPECT_EQ(Shots(WeaponType::weapon_LongRange_Volkan).size(), 1u);
  Frames(20);
  EXPECT_EQ(Shots(WeaponType::weapon_LongRange_Volkan).size(), 1u) << "no second shot without the level";
  hero->IsLevel_Attribute = true;
  hero->AttackEvent();
  Frames(12);
  // At sixty frames a second a quarter of a second is 15 frames. The count is taken after 12 and
  // again after 18, so only the delayed shot falls between them, and earlier shots still in flight
  // do not matter.
  size_t before = Shots(WeaponType::weapon_LongRange_Volkan).size();
  Frames(6);
  EXPECT_EQ(Shots(WeaponType::weapon_LongRange_Volkan).size(), before + 1);
}

TEST_F(Controller_HeroTest, CrusherTriggersItsSkillOncePerSkillState) {
  UseCountingSkill(kCrusher);
  game::Controller_Hero* hero = Hero(kCrusher, {-3, 0});
  Frames(1);
  hero->ChangeState(State_Easy::Skill);
  // Far longer than one skill needs, so a trigger repeated on each frame or each animation loop
  // would show in the count.
  Frames(180);
  EXPECT_EQ(Skill(hero).triggers, 1);
  EXPECT_EQ(hero->state, State_Easy::Skill) << "the crusher's Skill state is not left when its animation ends";
}

TEST_F(Controller_HeroTest, ReadySkillTakesIdleHeroesIntoSkillButNotTheHomingShooter) {
  UseCountingSkill(kShooter);
  UseCountingSkill(kHoming);
  game::Controller_Hero* shooter = Hero(kShooter, {-3, 0});
  game::Controller_Hero* homing = Hero(kHoming, {-3, 2});
  Frames(1);
  // Both heroes get the same flag in the same state, so the different outcome comes from their
  // kind alone.
  Skill(shooter).isSkillOK = true;
  Skill(homing).isSkillOK = true;
  Frames(1);
  EXPECT_EQ(shooter->state, State_Easy::Skill);
  EXPECT_EQ(homing->state, State_Easy::Idle);
  // The skill animation's event fires the skill; its end brings the hero back to Idle.
  EXPECT_TRUE(FramesUntil([&] { return Skill(shooter).triggers == 1; }, 60));
  EXPECT_TRUE(FramesUntil([&] { return shooter->state == State_Easy::Idle; }, 90));
  // Checked again after the return to Idle, to catch a second trigger at the end of the animation.
  EXPECT_EQ(Skill(shooter).triggers, 1);
}

TEST_F(Controller_HeroTest, PressOpensThePanelAndTheRemovalToolTakesTheHero) {
  game::PlacementGrid* cell = MakeCell(0, 0, {-3, -3});
  game::Controller_Hero* hero = Hero(kShooter, {-3, -3.2f}, 0, cell);
  eng::Ref<eng::GameObject> body(&hero->gameObject());
  auto* panel = hero->gameObject().transform().Find("Canvas")->gameObject().GetComponent<game::HeroLevelUp>();
  Frames(1);
  EXPECT_FALSE(panel->IsShown());
  PointAt({-3, -3.1f});
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  EXPECT_TRUE(panel->IsShown()) << "the press that opens the panel does not close it";
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_TRUE(body) << "a release without the removal tool keeps the hero";

  // From here on the same press and release act as a removal, which takes place on the release and
  // then puts the tool away.
  removeTool->gameObject().SetActive(true);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  // Read between press and release, so the comparison at the end shows that removal pays nothing
  // back.
  int sun = gm->currentSunValue;
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  EXPECT_FALSE(body);
  EXPECT_FALSE(cell->IsPlacement);
  EXPECT_FALSE(removeTool->gameObject().activeSelf());
  EXPECT_EQ(gm->currentSunValue, sun);
}

}  // namespace
}  // namespace herotest

namespace herotest {
namespace {

// Kept apart from the tests above because this hero's skill has to be raised by its own animation.
class QuillonSkillTest : public HeroFixture {};

TEST_F(QuillonSkillTest, QuillonsSkillFiresOnItsOwnSkillAnimation) {
  CountingSkillSwap counting(kQuillon);
  game::Controller_Hero* hero = Hero(kQuillon, {-3, 0});
  hero->IsLevel_Skill = true;
  auto& skill = Part<CountingSkill>(hero);
  Frames(1);
  // Only the skill is made ready; the hero has to enter its skill state, fire and return to Idle
  // by itself.
  skill.skillCD = 0;
  skill.ready = true;
  ASSERT_TRUE(FramesUntil([&] { return skill.triggers == 1; }, 90));
  EXPECT_TRUE(FramesUntil([&] { return hero->state == State_Easy::Idle; }, 90));
}

}  // namespace
}  // namespace herotest
