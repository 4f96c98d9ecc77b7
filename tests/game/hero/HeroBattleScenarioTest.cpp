// The battle scene driven through the script protocol: a shooter dropped into the row of the
// first enemy shoots it down, and the score rises by the enemy's value.
#include <gtest/gtest.h>

#include <sstream>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Presentation.h"
#include "engine/ui/EventSystem.h"
#include "game/hero/WeaponAttack_GameTC.h"
#include "support/BattleFixture.h"

namespace {

class HeroBattleScenarioTest : public testsupport::BattleFixture {
 protected:
  // Steps half-second slices until the dump satisfies pred, for at most `seconds`.
  template <class Pred>
  bool Until(Pred pred, float seconds) {
    // The dump is tested before each step, so a condition that already holds costs no time. A
    // limit of 90 allows 180 slices.
    for (float t = 0; t < seconds; t += 0.5f) {
      if (pred(eng::Driver::Dump())) return true;
      Run("seconds 0.5");
    }
    // The loop ends straight after a step; without this last look, the result of the final slice
    // would be ignored.
    return pred(eng::Driver::Dump());
  }
};

TEST_F(HeroBattleScenarioTest, AShooterInTheEnemysRowShootsItDown) {
  Run("scene GamePlay\nframes 2\n");
  // Nothing is spawned by hand here. The scene has to send its own enemy, and the row it picks
  // decides where the shooter goes.
  ASSERT_TRUE(Until([](const nlohmann::json& d) { return !d["enemies"].empty(); }, 90)) << "no enemy came";
  // A copy taken at this moment. Row and full health stay usable later, even when the enemy has
  // moved or died.
  nlohmann::json first = eng::Driver::Dump()["enemies"][0];
  int row = first["row"];
  float maxHp = first["maxHp"];
  int scoreBefore = eng::Driver::Dump()["battle"]["score"];

  // Plays the whole drag: the pointer goes over the card, presses, moves to column 1 of the
  // enemy's row and lets go. The frames in between give the game time to react to each step.
  Run("hover HeroCard_Drossel_Ismere\npress\nframes 1\ncell " + std::to_string(row) +
      " 1\nframes 2\nrelease\nframes 2\n");
  nlohmann::json heroes = eng::Driver::Dump()["heroes"];
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0]["key"], "HeroCard_Drossel_Ismere");
  EXPECT_EQ(heroes[0]["row"], row);
  EXPECT_EQ(heroes[0]["col"], 1);
  EXPECT_EQ(heroes[0]["weapon"], "weapon_LongRange_Volkan");

  // Lives outside the predicate because it gathers over all samples; the sample in which the score
  // rises may no longer show an attack.
  bool attacked = false;
  bool killed = Until(
      [&](const nlohmann::json& d) {
        for (const auto& h : d["heroes"]) attacked = attacked || h["state"] == "Attack";
        // The dump is seen only every half second, so a short Attack state can fall between two
        // samples. Damage to an enemy of this row inside the field edge at 3.3 is taken as proof
        // of an attack too.
        for (const auto& e : d["enemies"])
          if (e["row"] == row && e["x"] < 3.3f && e["hp"] < maxHp) attacked = true;
        // The rise in score ends the wait, not the vanishing of the first enemy, since other
        // enemies may be on the field by then.
        return d["battle"]["score"] > scoreBefore;
      },
      90);
  EXPECT_TRUE(attacked);
  ASSERT_TRUE(killed) << "the score never rose";
  nlohmann::json after = eng::Driver::Dump();
  ASSERT_EQ(after["heroes"].size(), 1u) << "the shooter stood its ground";
  EXPECT_FLOAT_EQ(after["heroes"][0]["hp"], 300);
  EXPECT_FALSE(after["battle"]["gameOver"]);
  // The shooter did it, not the row's cart, which still waits where it stood.
  eng::GameObject* cart = eng::GameObject::Find("WeaponAttack_GameTC_" + std::to_string(row));
  ASSERT_NE(cart, nullptr);
  EXPECT_FALSE(cart->GetComponent<game::WeaponAttack_GameTC>()->isEnabled);
}

}  // namespace

namespace {

class HeroCommandTest : public HeroBattleScenarioTest {};

TEST_F(HeroCommandTest, TheHeroCommandStandsHeroesOnFreeCellsAndNamesItsFaults) {
  // The command takes the hero's key, then row, then column. Different numbers for the two would
  // reveal a swap.
  Run("scene GamePlay\nframes 2\nhero HeroCard_Stavik_Brakka 3 2\nframes 2\n");
  nlohmann::json heroes = eng::Driver::Dump()["heroes"];
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0]["row"], 3);
  EXPECT_EQ(heroes[0]["col"], 2);
  EXPECT_EQ(heroes[0]["state"], "Idle");
  struct Case {
    const char* line;
    const char* fault;
  };
  // Each line trips a different check: a cell taken by the hero stood there above, an unknown key,
  // a row that does not exist, a row that is not a number, and missing arguments.
  const Case cases[] = {
      {"hero HeroCard_Stavik_Brakka 3 2", "taken"},   {"hero HeroCard_Nobody 1 1", "no hero template"},
      {"hero HeroCard_Stavik_Brakka 9 1", "no cell"}, {"hero HeroCard_Stavik_Brakka one 1", "whole numbers"},
      {"hero HeroCard_Stavik_Brakka", "expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::ostringstream out;
    // Execute returns the fault as text. Only a telling part of it is searched for, so the rest of
    // the wording may change.
    EXPECT_NE(eng::Driver::Execute(c.line, host, out).find(c.fault), std::string::npos);
  }
  // A refused command must leave nothing behind, so the first hero is still the only one.
  EXPECT_EQ(eng::Driver::Dump()["heroes"].size(), 1u);
}

}  // namespace

namespace {

class HeroPanelScenarioTest : public HeroBattleScenarioTest {};

TEST_F(HeroPanelScenarioTest, PressingAHeroOpensItsPanelAndItsButtonBuysTheLevel) {
  Run("scene GamePlay\nframes 2\nhero HeroCard_Drossel_Ismere 2 1\nframes 2\n");
  nlohmann::json hero = eng::Driver::Dump()["heroes"][0];
  int sun = eng::Driver::Dump()["battle"]["sun"];
  // The attribute level costs 150. With less sun the purchase would be refused and the checks
  // below would fail for the wrong reason, so the test stops here.
  ASSERT_GE(sun, 150);
  float x = hero["x"], y = hero["y"];
  // Aims 0.2 above the hero's position rather than at the position itself. Press and release fall
  // in separate frames, as with a real click.
  Run("pointer " + std::to_string(x) + " " + std::to_string(y + 0.2f) +
      "\nframes 1\npress\nframes 1\nrelease\nframes 2\n");
  // This click depends on the one before it: the button belongs to the panel that the press on the
  // hero opened.
  Run("hover Button_升级属性\nframes 1\npress\nframes 1\nrelease\nframes 2\n");
  nlohmann::json after = eng::Driver::Dump();
  EXPECT_EQ(after["heroes"][0]["levelAttribute"], true);
  EXPECT_EQ(after["heroes"][0]["levelSkill"], false);
  // An exact difference, so any sun earned in the eight frames between the two dumps would break
  // it.
  EXPECT_EQ(after["battle"]["sun"], sun - 150);
}

}  // namespace

namespace {

class SkillHeroesScenarioTest : public HeroBattleScenarioTest {};

TEST_F(SkillHeroesScenarioTest, TheFourSkillHeroesStandAndFightWithTheirOwnAttacks) {
  struct Case {
    const char* key;
    const char* weapon;
  };
  const Case cases[] = {{"HeroCard_Sorrel_Pellory", "weapon_Melee_拳"},
                        {"HeroCard_Corvin_Velsha", "weapon_Melee_拳"},
                        {"HeroCard_Brindle_Eskavel", "weapon_Melee_拳"},
                        {"HeroCard_Harrow_Rudmar", "weapon_LongRange_火铳"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Loading the scene again clears away the previous case's hero, which is why index 0 below can
    // stand for the new one. The enemy is put into the hero's own row, so the test need not wait
    // for one to walk in.
    Run(std::string("scene GamePlay\nframes 2\nhero ") + c.key + " 2 1\nenemy Enemy_Grindle 2 -1.5\nframes 2\n");
    nlohmann::json hero = eng::Driver::Dump()["heroes"][0];
    EXPECT_EQ(hero["key"], c.key);
    EXPECT_EQ(hero["weapon"], c.weapon);
    // Read before the fight starts; the predicate compares later health with it to notice the
    // first hit.
    float maxHp = eng::Driver::Dump()["enemies"][0]["maxHp"];
    bool attacked = false;
    bool hurt = Until(
        [&](const nlohmann::json& d) {
          // Runs before either return, so an attack seen in the same sample as the hit is still
          // recorded.
          for (const auto& h : d["heroes"]) attacked = attacked || h["state"] == "Attack";
          for (const auto& e : d["enemies"])
            if (e["row"] == 2 && e["hp"] < maxHp) return true;
          // A strong blow can remove the enemy between two samples, and then no damaged enemy is
          // left to find.
          return d["enemies"].empty();  // killed outright
        },
        20);
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(hurt) << "the enemy in front was never hit";
  }
}

}  // namespace
