#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

json Cards(int costOfAll, bool cooling = false) {
  json cards = json::array();
  for (const char* key : {"HeroCard_Tovrin_Orlune", "HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa",
                          "HeroCard_Ambrel_Gulvane", "HeroCard_Stavik_Brakka", "HeroCard_Ruvvet_Pyrelle"})
    cards.push_back({{"name", key}, {"cost", costOfAll}, {"cooling", cooling}});
  return cards;
}

json State(int sun) {
  return {{"battle", {{"sun", sun}, {"gameOver", false}}},
          {"cards", Cards(50)},
          {"heroes", json::array()},
          {"enemies", json::array()},
          {"suns", json::array()}};
}

TEST(AutoPlayerDecide, ChoosesLikeAPlayer) {
  struct Case {
    const char* what;
    json state;
    std::string firstLine;  // "" = wait
    std::string cellLine;
  };
  json withSun = State(0);
  withSun["suns"] = json::array({{{"x", -1.5}, {"y", 0.25}, {"flying", false}}});
  json flyingSun = State(0);
  flyingSun["suns"] = json::array({{{"x", -1.5}, {"y", 0.25}, {"flying", true}}});
  json broke = State(10);
  json start = State(200);
  json breakthrough = State(200);
  breakthrough["heroes"] = json::array({{{"key", "HeroCard_Tovrin_Orlune"}, {"row", 2}, {"col", 0}},
                                        {{"key", "HeroCard_Tovrin_Orlune"}, {"row", 3}, {"col", 0}}});
  breakthrough["enemies"] = json::array({{{"key", "Enemy_Fizzlet"}, {"row", 4}, {"x", -3.0}, {"hp", 10}}});
  json threatened = breakthrough;
  threatened["enemies"][0]["x"] = 2.0;
  threatened["cards"] = Cards(50);
  for (auto& c : threatened["cards"]) {
    if (c["name"] == "HeroCard_Ruvvet_Pyrelle") c["cooling"] = true;
  }
  const Case cases[] = {
      {"a resting sun is collected first", withSun, "pointer -1.5 0.25", ""},
      {"a sun already flying is left alone", flyingSun, "", ""},
      {"nothing affordable: wait", broke, "", ""},
      {"the economy starts in the middle rows", start, "hover HeroCard_Tovrin_Orlune", "cell 2 0"},
      {"an enemy about to break through is blown up", breakthrough, "hover HeroCard_Ruvvet_Pyrelle", "cell 4 1"},
      {"a threatened row gets a shooter", threatened, "hover HeroCard_Nessim_Duvessa", "cell 4 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = game::AutoPlayer::Decide(c.state);
    if (c.firstLine.empty()) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.firstLine);
    if (!c.cellLine.empty()) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.cellLine), lines.end());
    }
  }
}

// The same seed and script give the same battle, to the last number of the dump.
class Determinism : public testsupport::EngineFixture {};

TEST_F(Determinism, SeededScriptedBattleRepeatsExactly) {
  content::Install();
  auto run = [&] {
    eng::World::Reset();
    eng::Random::InitState(7);
    eng::Driver::Host host{[this] {
      Frames(1);
      return true;
    }};
    std::ostringstream out;
    for (const char* line : {"scene GamePlay", "frames 2", "hero HeroCard_Drossel_Ismere 2 3", "seconds 45", "dump"})
      EXPECT_EQ(eng::Driver::Execute(line, host, out), "") << line;
    json state = json::parse(out.str());
    state.erase("render");  // draw counts depend on the presenter attached, not the battle
    return state.dump();
  };
  std::string first = run();
  std::string second = run();
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"heroes\""), std::string::npos);
}

}  // namespace
