// Every hero with a skill of its own, played as a tester would: stood on the field, sun
// enough, its panel opened by a press on it, 技能 bought, an enemy sent down its row (and a
// hurt neighbour for the healer); within a minute the battle's tally counts its skill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "support/BattleFixture.h"

namespace {

class SkillScenarioTest : public testsupport::BattleFixture {
 protected:
  static nlohmann::json Hero(const std::string& key) {
    nlohmann::json dump = eng::Driver::Dump();
    for (const auto& h : dump["heroes"])
      if (h["key"] == key) return h;
    return nullptr;
  }
  static int Fired(const std::string& key) {
    nlohmann::json fired = eng::Driver::Dump()["battle"]["skillsFired"];
    return fired.contains(key) ? fired[key].get<int>() : 0;
  }
};

TEST_F(SkillScenarioTest, EachHerosSkillFiresInBattleOnceBought) {
  struct Case {
    const char* key;
    int col;
    const char* extra;  // more of the set-up, before the purchase
    const char* enemy;  // sent down row 2 at this x
    float enemyX;
  };
  const Case cases[] = {
      {"HeroCard_Tovrin_Orlune", 3, "", nullptr, 0},
      {"HeroCard_Quillon", 3, "", nullptr, 0},
      {"HeroCard_Stavik_Brakka", 6, "", "Enemy_Fizzlet", 4},
      {"HeroCard_Ruvvet_Pyrelle", 6, "", "Enemy_Fizzlet", 4},
      {"HeroCard_Fentrel_Umbrin", 6, "", "Enemy_Fizzlet", 4},
      {"HeroCard_Ambrel_Gulvane", 6, "", "Enemy_Fizzlet", 4},
      {"HeroCard_Drossel_Ismere", 6, "", "Enemy_Fizzlet", 4},
      // The healer beside a wall that the enemy will wound.
      {"HeroCard_Sorrel_Pellory", 3, "hero HeroCard_Stavik_Brakka 2 4\n", "Enemy_Fizzlet", 4},
      {"HeroCard_Corvin_Velsha", 6, "", "Enemy_Fizzlet", 4},
      {"HeroCard_Brindle_Eskavel", 6, "", "Enemy_Fizzlet", 4},
      {"HeroCard_Harrow_Rudmar", 6, "", "Enemy_Fizzlet", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Run("scene GamePlay\nframes 2\nsun 9999\nhero " + std::string(c.key) + " 2 " + std::to_string(c.col) +
        "\nframes 2\n" + c.extra);
    nlohmann::json hero = Hero(c.key);
    ASSERT_FALSE(hero.is_null());
    float x = hero["x"], y = hero["y"];
    Run("pointer " + std::to_string(x) + " " + std::to_string(y + 0.2f) + "\nframes 1\npress\nframes 1\nrelease\n");
    Run("frames 2\nclick Button_获取技能\nframes 2\n");
    EXPECT_EQ(Hero(c.key)["levelSkill"], true);
    if (c.enemy) Run("enemy " + std::string(c.enemy) + " 2 " + std::to_string(c.enemyX) + "\n");
    int seconds = 0;
    while (Fired(c.key) == 0 && seconds < 60) {
      Run("seconds 1\n");
      ++seconds;
    }
    EXPECT_GE(Fired(c.key), 1) << "within a minute";
  }
}

TEST_F(SkillScenarioTest, TheSunProducerDropsItsOwnSunsBesideItWithNoSkillBought) {
  Run("scene GamePlay\nframes 2\nhero HeroCard_Tovrin_Orlune 2 0\nseconds 30\n");
  nlohmann::json hero = Hero("HeroCard_Tovrin_Orlune");
  ASSERT_FALSE(hero.is_null());
  float x = hero["x"], y = hero["y"];
  int produced = 0;
  nlohmann::json dump = eng::Driver::Dump();
  for (const auto& sun : dump["suns"]) {
    if (sun["sky"] != false) continue;
    float dx = sun["x"].get<float>() - x, dy = sun["y"].get<float>() - y;
    EXPECT_LT(dx * dx + dy * dy, 1.f) << "a produced sun lands beside its producer";
    ++produced;
  }
  // One at 13 s and one at 26 s; nobody collects them.
  EXPECT_EQ(produced, 2);
}

}  // namespace
