/*
 * Checks the parts around a batch of simulated battles without playing one: the command line, the
 * CSV table and the texts on the charts. ParseArgs fills the options it is handed and returns the
 * fault as text, empty when the arguments are accepted. The table and chart tests share the three
 * made-up battles from Outcomes(): one held, one lost and one whose process died. The last keeps
 * its row in the table but does not count in the charts' figures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sim/Charts.h"
#include "game/sim/Simulation.h"

namespace {

TEST(Simulation, ArgumentsAreCheckedOneByOne) {
  struct Case {
    std::vector<std::string> args;
    const char* fault;  // "" = accepted
  };
  const Case cases[] = {
      {{"--battles", "50"}, ""},
      {{"--battles", "3", "--seed", "9", "--jobs", "2", "--out", "o", "--limit", "60", "--tables", "t"}, ""},
      {{}, "--battles N is needed"},
      {{"--seed", "4"}, "--battles N is needed"},
      {{"--battles", "0"}, "--battles wants"},
      {{"--battles", "ten"}, "--battles wants"},
      {{"--battles", "5", "--jobs", "0"}, "--jobs wants"},
      {{"--battles", "5", "--jobs", "1000"}, "--jobs wants"},
      {{"--battles", "5", "--limit", "-1"}, "--limit wants"},
      {{"--battles", "5", "--seed", "-2"}, "--seed wants"},
      {{"--battles", "5", "--out", ""}, "--out wants"},
      {{"--battles", "5", "--speed", "9"}, "unknown argument '--speed'"},
      {{"--battles"}, "--battles needs a value"},
      {{"--battles", "5", "extra"}, "unknown argument 'extra'"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    // Fresh for each case, so no value parsed from an earlier one can linger.
    game::Simulation::Options o;
    const std::string fault = game::Simulation::ParseArgs(c.args, o);
    // The empty string needs its own branch: find("") succeeds on any text, so an unexpected fault
    // would pass as accepted.
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  game::Simulation::Options o;
  ASSERT_EQ(game::Simulation::ParseArgs({"--battles", "3", "--seed", "9", "--limit", "60"}, o), "");
  EXPECT_EQ(o.battles, 3);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.limit, 60);
  // Zero stands for "not given", since the cases above show that an explicit --jobs 0 is refused.
  EXPECT_EQ(o.jobs, 0);
}

// The trailing true on the third battle marks it as failed; the other two leave that field at its
// default.
std::vector<game::BattleOutcome> Outcomes() {
  game::BattleOutcome a{0, 1, 3600, 39, 68385, false, "held", {{"HeroCard_Tovrin_Orlune", 6}}};
  game::BattleOutcome b{1, 2, 1250.5, 14, 9000, true, "Enemy_Grindle row 3", {{"HeroCard_Drossel_Ismere", 4}}};
  game::BattleOutcome c{2, 3, 0, 0, 0, false, "the battle's process died (signal 11)", {}, true};
  return {a, b, c};
}

TEST(Simulation, TheTableHasARowABattleAndAColumnAKind) {
  const std::string csv = game::Simulation::Csv(Outcomes());
  // The hero columns are the kinds bought in any battle, sorted by name, with 0 where a battle
  // bought none: Drossel comes before Tovrin although battle 0 bought only Tovrin. The failed
  // battle leaves survived_s and lost blank, so it does not read as a battle held for 0 seconds.
  EXPECT_EQ(csv,
            "battle,seed,survived_s,level,score,lost,cause,heroes_bought,bought_HeroCard_Drossel_Ismere,"
            "bought_HeroCard_Tovrin_Orlune\n"
            "0,1,3600.0,39,68385,no,held,6,0,6\n"
            "1,2,1250.5,14,9000,yes,Enemy_Grindle row 3,4,4,0\n"
            "2,3,,0,0,,the battle's process died (signal 11),0,0,0\n");
  // A cause with commas and quotes must stay one field: it is wrapped in quotes and each inner
  // quote is doubled.
  std::vector<game::BattleOutcome> odd = {{0, 1, 5, 1, 0, true, "a \"quoted\", odd cause", {}}};
  EXPECT_NE(game::Simulation::Csv(odd).find(",\"a \"\"quoted\"\", odd cause\","), std::string::npos);
}

TEST(Simulation, TheSurvivalChartSaysHowManyHeld) {
  // The bar after each text keeps neighbours apart, so a phrase is found only if a single text
  // holds it.
  auto texts = [](const eng::DrawList& d) {
    std::string all;
    for (auto& t : d.texts) all += t.text + "|";
    return all;
  };
  // Of the two that played, one was lost: half held. The failed one is left out.
  const eng::DrawList survival = game::Charts::Survival(Outcomes(), 3600, "three battles");
  EXPECT_NE(texts(survival).find("50 % held to 60 min"), std::string::npos) << texts(survival);
  EXPECT_NE(texts(survival).find("three battles"), std::string::npos);
  const eng::DrawList heroes = game::Charts::HeroesBought(Outcomes(), "x");
  // The chart turns the card name HeroCard_Tovrin_Orlune into a readable label with the last part
  // first.
  EXPECT_NE(texts(heroes).find("Orlune (Tovrin)"), std::string::npos);
  EXPECT_NE(texts(heroes).find("3.0"), std::string::npos);  // 6 over the two that played
  // With no battles there is no share to work out, so the chart has to say so instead.
  EXPECT_NE(texts(game::Charts::Survival({}, 3600, "none")).find("no battle finished"), std::string::npos);
}

}  // namespace
