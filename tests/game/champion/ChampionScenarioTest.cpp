// The battle scene driven through the script protocol: heroes' kills fill the summon meter,
// the summon button, the pointer and a release put the champion on the field, it fights
// whole combos and leaves when the meter is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "support/BattleFixture.h"

namespace {

class ChampionScenarioTest : public testsupport::BattleFixture {
 protected:
  nlohmann::json Champion() { return eng::Driver::Dump({"champion"})["champion"]; }
  float Energy() { return Champion()["energy"].get<float>(); }
  int Score() { return eng::Driver::Dump({"battle"})["battle"]["score"].get<int>(); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) host.stepFrame();
  }
  // Frames until pred holds (tested every `stride` frames), at most `seconds` of play;
  // whether it came true.
  template <class Pred>
  bool Until(Pred pred, float seconds, int stride = 5) {
    for (int i = 0; i < seconds * 60; i += stride) {
      if (pred()) return true;
      Step(stride);
    }
    return pred();
  }
  // Every state the champion shows, frame by frame, until it has gone (or the limit), and
  // the meter in the frame it began to leave.
  std::vector<std::string> FightUntilGone(float seconds, float& energyAtExit) {
    std::vector<std::string> states;
    Until(
        [&] {
          nlohmann::json c = Champion();
          if (c["state"].is_null()) return true;
          std::string s = c["state"];
          if (states.empty() || states.back() != s) {
            states.push_back(s);
            if (s == "Exit") energyAtExit = c["energy"].get<float>();
          }
          return false;
        },
        seconds, 1);
    return states;
  }
  static bool Contains(const std::vector<std::string>& states, const std::vector<std::string>& run) {
    for (size_t i = 0; i + run.size() <= states.size(); ++i)
      if (std::equal(run.begin(), run.end(), states.begin() + static_cast<long>(i))) return true;
    return false;
  }
  void Defend() {
    Run("scene GamePlay\nframes 2\n");
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 3; ++col)
        Run("hero HeroCard_Drossel_Ismere " + std::to_string(row) + " " + std::to_string(col) + "\n");
  }
  // Sends an enemy and waits for the score to rise by its kill; the meter's gain.
  float KillOne(const std::string& key, int row) {
    const int score = Score();
    const float before = Energy();
    Run("enemy " + key + " " + std::to_string(row) + " 2.8\n");
    EXPECT_TRUE(Until([&] { return Score() > score; }, 60)) << key << " was never killed";
    return Energy() - before;
  }
  void Summon(float x, float y) {
    std::ostringstream at;
    at << "pointer " << x << " " << y;
    Run("click SummonButton\nframes 1\n" + at.str() + "\nframes 1\npress\nframes 1\nrelease\nframes 1\n");
  }
};

TEST_F(ChampionScenarioTest, KillsFillTheMeterAndTheSummonedChampionFightsUntilItIsSpent) {
  Defend();
  nlohmann::json none = Champion();
  EXPECT_TRUE(none["state"].is_null());
  EXPECT_TRUE(none["form"].is_null());
  EXPECT_FLOAT_EQ(none["energy"].get<float>(), 0);
  EXPECT_FALSE(none["inGame"].get<bool>());

  EXPECT_FLOAT_EQ(KillOne("Enemy_Fizzlet", 2), 2);
  EXPECT_FLOAT_EQ(KillOne("Enemy_Thornvale", 3), 4);
  // Below 100 the button does nothing.
  Summon(0.5f, -0.9f);
  EXPECT_TRUE(Champion()["state"].is_null());

  // A steady stream down every row until the meter allows a summon.
  std::set<float> gains;
  float last = Energy();
  for (int wave = 0; wave < 40 && Energy() < 100; ++wave) {
    for (int row = 0; row < 6; ++row) Run("enemy Enemy_Fizzlet " + std::to_string(row) + " 2.8\n");
    Until([&] { return Energy() >= 100; }, 6);
    float now = Energy();
    EXPECT_EQ(static_cast<int>(now) % 2, 0);
    gains.insert(now - last);
    last = now;
  }
  const float summoned = Energy();
  ASSERT_GE(summoned, 100);
  ASSERT_LT(summoned, 200);

  Summon(0.5f, -0.9f);
  nlohmann::json c = Champion();
  ASSERT_FALSE(c["state"].is_null()) << "no champion came";
  EXPECT_EQ(c["form"], 1);
  EXPECT_TRUE(c["inGame"].get<bool>());
  EXPECT_NEAR(c["x"].get<float>(), 0.5f, 0.05f);

  // Tough enemies in its row, so that it fights whole combos; kills pay nothing meanwhile.
  for (int i = 0; i < 3; ++i) Run("enemy Enemy_Crestmaw 2 " + std::to_string(2.2 + 0.6 * i) + "\n");
  float left = 0;
  std::vector<std::string> states = FightUntilGone(summoned / 2 + 10, left);
  EXPECT_TRUE(Contains(states, {"FristAtk1", "FristAtk2", "FristAtk3", "FristAtk1"}));
  EXPECT_EQ(std::count(states.begin(), states.end(), "SecondAtk1"), 0);
  EXPECT_EQ(states.back(), "Exit");
  // Steps of 2 from the level at the summon down to 0; kills meanwhile added nothing.
  EXPECT_FLOAT_EQ(left, 0);
  EXPECT_FALSE(Champion()["inGame"].get<bool>());

  // Empty again, the meter fills from where the champion left it.
  const float after = Energy();
  EXPECT_FLOAT_EQ(KillOne("Enemy_Fizzlet", 4), 2);
  EXPECT_FLOAT_EQ(Energy(), after + 2);
}

TEST_F(ChampionScenarioTest, AFullMeterSummonsTheSecondFormWhichDrainsFaster) {
  Run("scene GamePlay\nframes 2\nmeter 200\nframes 1\n");
  Summon(-1, 0.1f);
  nlohmann::json c = Champion();
  ASSERT_FALSE(c["state"].is_null());
  EXPECT_EQ(c["form"], 2);
  Run("enemy Enemy_Crestmaw 3 1.5\nenemy Enemy_Thornvale 3 2.5\n");
  float left = 0;
  std::vector<std::string> states = FightUntilGone(34 + 10, left);
  EXPECT_TRUE(Contains(states, {"SecondAtk1", "SecondAtk2", "SecondAtk3", "SecondAtk1"}));
  EXPECT_EQ(std::count(states.begin(), states.end(), "FristAtk1"), 0);
  EXPECT_FLOAT_EQ(left, -4);
}

// The champion's body stands on a layer that a charging Crestmaw's ray meets: the dash
// stops at it instead of carrying the enemy through.
TEST_F(ChampionScenarioTest, ACrestmawsDashStopsAtTheChampion) {
  Run("scene GamePlay\nframes 2\nmeter 200\nframes 1\n");
  Summon(-1, 0.1f);
  Run("enemy Enemy_Crestmaw 3 0.4\n");
  auto crestmaw = [&] { return eng::Driver::Dump({"enemies"})["enemies"][0]; };
  ASSERT_TRUE(Until([&] { return crestmaw()["state"] == "Skill"; }, 30)) << "the dash never fired";
  const float x = crestmaw()["x"].get<float>();
  Step(90);
  EXPECT_NEAR(crestmaw()["x"].get<float>(), x, 0.05f);
  EXPECT_GT(crestmaw()["x"].get<float>(), Champion()["x"].get<float>());
}

TEST_F(ChampionScenarioTest, TheMeterCommandSetsTheMeterAndNamesItsFaults) {
  std::ostringstream out;
  EXPECT_NE(eng::Driver::Execute("meter 50", host, out).find("battle scene"), std::string::npos);
  Run("scene GamePlay\nframes 2\nmeter 150\n");
  EXPECT_FLOAT_EQ(Energy(), 150);
  Run("meter 999\n");
  EXPECT_FLOAT_EQ(Energy(), 200);  // capped like the kills
  struct Case {
    const char* line;
    const char* fault;
  };
  const Case cases[] = {
      {"meter", "expected"}, {"meter lots", "number"}, {"meter 1 2", "expected"}, {"meter nan", "number"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    EXPECT_NE(eng::Driver::Execute(k.line, host, out).find(k.fault), std::string::npos);
  }
  EXPECT_FLOAT_EQ(Energy(), 200);
}

}  // namespace
