// The testers' view of skills through the driver: `sun N` fills the wallet, each hero's dump
// shows its skill cycle, and the battle keeps a tally of every skill fired.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/app/Driver.h"
#include "game/hero/HeroKind.h"
#include "game/manager/GameManager.h"
#include "game/skill/HeroSkillEvent.h"
#include "support/BattleFixture.h"

namespace {

// Ready as soon as its cooldown is over, and instant.
class ReadySkill : public game::HeroSkillEvent {
 public:
  void InSkillRaycastDetection() override { isSkillOK = true; }
  void TriggerHeroSkill() override {
    isSkillOK = false;
    skillState = SkillState::InCD;
  }
};

class SkillDriverTest : public testsupport::BattleFixture {
 protected:
  void TearDown() override {
    for (auto& [key, kind] : saved) game::HeroKinds::Add(kind);
    saved.clear();
    BattleFixture::TearDown();
  }
  // The kind fires the ready skill instead of its own until the test ends.
  void UseReadySkill(const std::string& key) {
    saved.emplace_back(key, *game::HeroKinds::Find(key));
    game::HeroKind kind = saved.back().second;
    kind.skillFactory = [](eng::GameObject& root) { return root.AddComponent<ReadySkill>(); };
    game::HeroKinds::Add(kind);
  }
  static nlohmann::json Hero(const std::string& key) {
    nlohmann::json dump = eng::Driver::Dump();
    for (const auto& h : dump["heroes"])
      if (h["key"] == key) return h;
    return nullptr;
  }
  static nlohmann::json Fired() { return eng::Driver::Dump()["battle"]["skillsFired"]; }
  // Presses the hero (on its body) to open its panel, then one of the panel's buttons.
  void PressPanelButton(const std::string& key, const std::string& button) {
    nlohmann::json hero = Hero(key);
    ASSERT_FALSE(hero.is_null()) << key;
    float x = hero["x"], y = hero["y"];
    Run("pointer " + std::to_string(x) + " " + std::to_string(y + 0.2f) + "\nframes 1\npress\nframes 1\nrelease\n");
    Run("frames 2\nclick " + button + "\nframes 2\n");
  }
  void BuySkill(const std::string& key) {
    PressPanelButton(key, "Button_获取技能");
    ASSERT_EQ(Hero(key)["levelSkill"], true) << key;
  }
  std::vector<std::pair<std::string, game::HeroKind>> saved;
};

TEST_F(SkillDriverTest, TheSunCommandSetsTheWalletAndNamesItsFaults) {
  std::ostringstream out;
  EXPECT_NE(eng::Driver::Execute("sun 500", host, out).find("battle scene"), std::string::npos);
  Run("scene GamePlay\nframes 2\nsun 9999\n");
  EXPECT_EQ(eng::Driver::Dump()["battle"]["sun"], 9999);
  Run("sun 0\n");
  EXPECT_EQ(game::GameManager::Instance()->CurrentSunValue(), 0);
  Run("sun 9999999\n");
  EXPECT_EQ(game::GameManager::Instance()->CurrentSunValue(), 9999999);
  struct Case {
    const char* line;
    const char* fault;
  };
  const Case cases[] = {{"sun", "expected"},
                        {"sun 1 2", "expected"},
                        {"sun lots", "whole number"},
                        {"sun 2.5", "whole number"},
                        {"sun -1", "from 0 to"},
                        {"sun 10000000", "9999999"},
                        {"sun 99999999999999999999", "whole number"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(eng::Driver::Execute(c.line, host, out).find(c.fault), std::string::npos);
  }
  EXPECT_EQ(game::GameManager::Instance()->CurrentSunValue(), 9999999) << "a refused line changes nothing";
}

TEST_F(SkillDriverTest, TheDumpShowsEachHerosSkillCycle) {
  UseReadySkill("HeroCard_Drossel_Ismere");
  Run("scene GamePlay\nframes 2\nhero HeroCard_Drossel_Ismere 2 1\nframes 2\n");
  nlohmann::json skill = Hero("HeroCard_Drossel_Ismere")["skill"];
  EXPECT_EQ(skill["state"], "InCD");
  EXPECT_FLOAT_EQ(skill["cd"].get<float>(), 0) << "nothing counts before the skill is bought";
  EXPECT_EQ(skill["ready"], false);
  Run("sun 9999\n");
  BuySkill("HeroCard_Drossel_Ismere");
  // The bought skill is past its cooldown at once, ready, fired by the skill animation, and
  // counting its next cooldown.
  Run("seconds 3\n");
  skill = Hero("HeroCard_Drossel_Ismere")["skill"];
  EXPECT_EQ(skill["state"], "InCD");
  EXPECT_GT(skill["cd"].get<float>(), 0);
  EXPECT_LT(skill["cd"].get<float>(), 3);
  EXPECT_EQ(skill["ready"], false);
}

TEST_F(SkillDriverTest, EverySkillFiredIsCountedAndGoneHeroesKeepTheirCount) {
  UseReadySkill("HeroCard_Drossel_Ismere");  // fired by its skill animation's event
  UseReadySkill("HeroCard_Fentrel_Umbrin");  // fires its own, once per Skill state
  Run("scene GamePlay\nframes 2\n");
  EXPECT_EQ(Fired(), nlohmann::json::object());
  Run("hero HeroCard_Drossel_Ismere 2 1\nhero HeroCard_Fentrel_Umbrin 4 1\nsun 9999\nframes 2\n");
  BuySkill("HeroCard_Drossel_Ismere");
  Run("seconds 3\n");
  EXPECT_EQ(Fired(), nlohmann::json::parse(R"({"HeroCard_Drossel_Ismere":1,"HeroCard_Fentrel_Umbrin":1})"));
  // The shooter's cooldown is 25 s: one more use after it.
  Run("seconds 27\n");
  EXPECT_EQ(Fired()["HeroCard_Drossel_Ismere"], 2);
  // Removed through its panel, the shooter is gone; its count stays for the battle.
  PressPanelButton("HeroCard_Drossel_Ismere", "Button_移除");
  EXPECT_TRUE(Hero("HeroCard_Drossel_Ismere").is_null());
  EXPECT_EQ(Fired()["HeroCard_Drossel_Ismere"], 2);
  // A new battle starts a new tally.
  Run("scene GamePlay\nframes 2\n");
  EXPECT_EQ(Fired(), nlohmann::json::object());
}

}  // namespace
