/*
 * Checks the automatic player at three levels. Decide is given hand-made battle states and must
 * answer with the right script lines, or with none when waiting is best. Run then plays real
 * battles through the fixture's host, where its results, its reaction to a quit and its direct
 * reading of the game are compared with the driver's dump. The last tests cover snapshot parts
 * that cannot be read and the exact repetition of a seeded battle, for which the world is reset
 * and the random generator seeded before each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/champion/UI_SummonHalvra.h"
#include "game/manager/GameManager.h"
#include "support/BattleFixture.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// Six cards that share one cost and one cooling flag, so that a test's choice between them comes
// from the board and not from the price.
json Cards(int costOfAll, bool cooling = false) {
  json cards = json::array();
  for (const char* key : {"HeroCard_Tovrin_Orlune", "HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa",
                          "HeroCard_Ambrel_Gulvane", "HeroCard_Stavik_Brakka", "HeroCard_Ruvvet_Pyrelle"})
    cards.push_back({{"name", key}, {"cost", costOfAll}, {"cooling", cooling}});
  return cards;
}

// A running battle with an empty field and every card at 50. The tests change only the part they
// are about. With 10 sun, for example, no card can be paid.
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
  // No sun in the bank, so no card can compete with picking up the one on the ground.
  json withSun = State(0);
  withSun["suns"] = json::array({{{"x", -1.5}, {"y", 0.25}, {"flying", false}}});
  json flyingSun = State(0);
  flyingSun["suns"] = json::array({{{"x", -1.5}, {"y", 0.25}, {"flying", true}}});
  json broke = State(10);
  json start = State(200);
  json breakthrough = State(200);
  // The two middle rows already have their economy hero, which leaves the enemy in row 4 as the
  // pressing matter. At x -3.0 it stands in column 1, as columns are 7.5 / 9 wide from -4.2 on:
  // 1.2 / 0.833 is 1.44. The blast is therefore expected on cell 4 1.
  breakthrough["heroes"] = json::array({{{"key", "HeroCard_Tovrin_Orlune"}, {"row", 2}, {"col", 0}},
                                        {{"key", "HeroCard_Tovrin_Orlune"}, {"row", 3}, {"col", 0}}});
  breakthrough["enemies"] = json::array({{{"key", "Enemy_Fizzlet"}, {"row", 4}, {"x", -3.0}, {"hp", 10}}});
  json threatened = breakthrough;
  // Moves the same enemy far back to column 7, where it threatens the row without being about to
  // break through.
  threatened["enemies"][0]["x"] = 2.0;
  threatened["cards"] = Cards(50);
  for (auto& c : threatened["cards"]) {
    // With the blast card cooling, the answer for row 4 has to be a hero that shoots.
    if (c["name"] == "HeroCard_Ruvvet_Pyrelle") c["cooling"] = true;
  }
  // Keeps the resting sun, so the case also shows that resuming comes before collecting.
  json paused = withSun;
  paused["ui"] = {{"paused", true}, {"gameOver", false}};
  const Case cases[] = {
      {"a paused battle is resumed first", paused, "click PauseResumeButton", ""},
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
      // The cell line may stand anywhere after the hover, so the steps between them can change
      // without breaking the test.
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.cellLine), lines.end());
    }
  }
}

TEST(AutoPlayerDecide, SpendsSpareSunOnSkillsThatHelpAndOnSupportHeroes) {
  // Rich, every defender card cooling: what is left is a skill or a support hero.
  auto rich = [](json heroes, json enemies) {
    // 900 sun pays for anything on offer. The six defender cards are set cooling before the three
    // support cards are added, so only the latter can be played.
    json s = State(900);
    for (auto& c : s["cards"]) c["cooling"] = true;
    for (const char* key : {"HeroCard_Sorrel_Pellory", "HeroCard_Corvin_Velsha", "HeroCard_Brindle_Eskavel"})
      s["cards"].push_back({{"name", key}, {"cost", 150}, {"cooling", false}});
    s["heroes"] = std::move(heroes);
    s["enemies"] = std::move(enemies);
    return s;
  };
  // Places a hero at x = col - 4 and y = row - 3. The shooter in row 1, column 2 thus stands at
  // (-2, -2), and the expected pointer at -2 -1.8 lies 0.2 above that point.
  auto hero = [](const char* key, int row, int col, bool skill) {
    return json{{"key", key}, {"row", row}, {"col", col}, {"x", -4.0 + col}, {"y", row - 3.0}, {"levelSkill", skill}};
  };
  // Two enemies make row 1 crowded. The cases without them show that spare sun alone is no reason
  // to buy.
  json twoInRow1 = json::array({{{"key", "Enemy_Fizzlet"}, {"row", 1}, {"x", 2.0}, {"hp", 10}},
                                {{"key", "Enemy_Fizzlet"}, {"row", 1}, {"x", 3.0}, {"hp", 10}}});
  struct Case {
    const char* what;
    json state;
    std::vector<std::string> expected;  // lines that must be among the answer; empty: wait
  };
  // The last three cases build on each other around a wall on cell 1 7: first the stunner goes in
  // front on 1 8, then the healer behind on 1 6, and when that cell is taken the healer moves to 2
  // 6.
  const Case cases[] = {
      {"the skill of the shooter in the threatened row first",
       rich(json::array({hero("HeroCard_Tovrin_Orlune", 3, 0, false), hero("HeroCard_Drossel_Ismere", 1, 2, false)}),
            twoInRow1),
       {"pointer -2 -1.8", "click Button_获取技能"}},
      {"the wall's shield is not worth buying",
       rich(json::array({hero("HeroCard_Stavik_Brakka", 2, 7, false)}), json::array()),
       {}},
      {"bought skills are not bought again",
       rich(json::array({hero("HeroCard_Drossel_Ismere", 1, 2, true)}), json::array()),
       {}},
      {"a stunner in front of the wall of a crowded row",
       rich(json::array({hero("HeroCard_Stavik_Brakka", 1, 7, true)}), twoInRow1),
       {"hover HeroCard_Corvin_Velsha", "cell 1 8"}},
      {"then a healer beside the wall",
       rich(json::array({hero("HeroCard_Stavik_Brakka", 1, 7, true), hero("HeroCard_Corvin_Velsha", 1, 8, true)}),
            twoInRow1),
       {"hover HeroCard_Sorrel_Pellory", "cell 1 6"}},
      {"or diagonally behind the wall when the cell beside it is taken",
       rich(json::array({hero("HeroCard_Stavik_Brakka", 1, 7, true), hero("HeroCard_Corvin_Velsha", 1, 8, true),
                         hero("HeroCard_Drossel_Ismere", 1, 6, true)}),
            twoInRow1),
       {"hover HeroCard_Sorrel_Pellory", "cell 2 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = game::AutoPlayer::Decide(c.state);
    if (c.expected.empty()) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    for (const std::string& line : c.expected)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST(AutoPlayerDecide, SummonsTheChampionOverTheMostThreatenedRowOnceTheMeterAllows) {
  // There is no sun and no pickup, so the summon is the only move left to make. A null state means
  // that no champion is present, not even one on its way out.
  auto withChampion = [](float energy, bool inGame, json state = nullptr) {
    json s = State(0);
    s["champion"] = {{"energy", energy}, {"inGame", inGame}, {"state", state}, {"form", nullptr}};
    s["heroes"] = json::array({{{"key", "HeroCard_Drossel_Ismere"}, {"row", 3}, {"col", 5}}});
    // Row 5 has the most enemies but all of them stand too far away. Of those within reach row 3
    // has two and row 1 has one, so row 3 must win.
    s["enemies"] = json::array({
        {{"row", 1}, {"x", 1.0}, {"y", -1.91}, {"hp", 10}},
        {{"row", 3}, {"x", 0.6}, {"y", 0.13}, {"hp", 10}},  // the front one stands on a hero's cell
        {{"row", 3}, {"x", 2.0}, {"y", 0.13}, {"hp", 10}},
        {{"row", 5}, {"x", 3.5}, {"y", 2.17}, {"hp", 10}},  // beyond the champion's search
        {{"row", 5}, {"x", 3.6}, {"y", 2.17}, {"hp", 10}},
        {{"row", 5}, {"x", 3.7}, {"y", 2.17}, {"hp", 10}},
    });
    return s;
  };
  struct Case {
    const char* what;
    json state;
    bool summons;
  };
  const Case cases[] = {
      {"at 100", withChampion(100, false), true},
      {"below 100", withChampion(98, false), false},
      {"with the champion on the field", withChampion(150, true), false},
      {"while the last one still leaves", withChampion(150, false, "Exit"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = game::AutoPlayer::Decide(c.state);
    bool summons = !lines.empty() && lines.front() == "click SummonButton";
    EXPECT_EQ(summons, c.summons);
    // The other cases only have to avoid the summon, so there are no further lines to check.
    if (!summons) continue;
    // Row 3 has the most enemies within reach; its front enemy's cell is taken, the next is free.
    std::string pointer = lines[2];
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(pointer.c_str(), "pointer %f %f", &x, &y), 2) << pointer;
    // The middle of column 6, about 1.217. The front enemy at 0.6 stands in column 5, since 4.8 /
    // 0.833 is 5.76, and the hero occupies that cell.
    EXPECT_NEAR(x, -4.2f + 6.5f * 7.5f / 9, 1e-3f);
    EXPECT_NEAR(y, 0.13f, 1e-3f);
    // The button is clicked first, then the pointer is moved, pressed and released. The fixed
    // positions make sure that this order holds.
    EXPECT_EQ(lines[4], "press");
    EXPECT_EQ(lines[6], "release");
  }
  json nobody = withChampion(150, false);
  // The only enemy is out of the champion's reach, so even 150 on the meter is not spent.
  nobody["enemies"] = json::array({{{"row", 2}, {"x", 4.0}, {"y", -0.89}, {"hp", 10}}});
  EXPECT_TRUE(game::AutoPlayer::Decide(nobody).empty());
  // One enemy at the edge of the lawn is no trouble yet, unless the meter is full anyway.
  json calm = withChampion(150, false);
  calm["enemies"] = json::array({{{"row", 2}, {"x", 2.8}, {"y", -0.89}, {"hp", 10}}});
  EXPECT_TRUE(game::AutoPlayer::Decide(calm).empty());
  calm["champion"]["energy"] = 200;
  EXPECT_EQ(game::AutoPlayer::Decide(calm).front(), "click SummonButton");
}

// The same seed and script give the same battle, to the last number of the dump.
class AutoPlayerRun : public testsupport::BattleFixture {};

// The heroes it counts as bought are the ones its drags stood on the field.
TEST_F(AutoPlayerRun, CountsTheHeroesItsDragsStood) {
  game::AutoPlayer::Result result;
  game::AutoPlayer::Options options;
  options.maxSeconds = 40;
  // Run fills this in, and it has to outlive the call.
  options.result = &result;
  std::ostringstream out, err;
  EXPECT_EQ(game::AutoPlayer::Run(host, out, err, options), 0);
  // Counts the heroes on the field by key. The comparison holds only if each hero bought is still
  // standing when the run ends, which the short battle allows for.
  std::map<std::string, int> standing;
  const json dump = eng::Driver::Dump({"heroes"});
  for (auto& h : dump["heroes"]) ++standing[h["key"].get<std::string>()];
  EXPECT_FALSE(standing.empty());
  EXPECT_EQ(result.bought, standing);
  // The default of true makes a result without this entry fail as well.
  EXPECT_EQ(result.battle.value("gameOver", true), false);
  EXPECT_EQ(result.lostTo, "");
}

// Its window closed (or a signal came): it stops at once instead of waiting on a game that no
// longer runs.
TEST_F(AutoPlayerRun, StopsWhenTheGameQuits) {
  int frames = 0;
  // Replaces the host's step: 119 frames run normally, then the 120th asks the application to quit
  // and reports that no frame was played.
  host.stepFrame = [&] {
    if (++frames < 120) {
      Frames(1);
      return true;
    }
    eng::Application::Quit();
    return false;
  };
  std::ostringstream out, err;
  EXPECT_EQ(game::AutoPlayer::Run(host, out, err, {}), 0);
  // The closing report is written even when the run is cut short.
  EXPECT_NE(out.str().find("\"autoplay\":\"done\""), std::string::npos);
  // The limit leaves room for a few more steps after the quit, but not for a loop that keeps
  // waiting.
  EXPECT_LT(frames, 200);
  // The quit request belongs to the whole process and would otherwise carry over into later tests.
  eng::Application::Reset();
}

// What the autoplayer reads straight from the game is what a script reads in `dump`, and it
// decides the same on either: checked all through a played battle (suns, cooling cards,
// heroes, enemies, the champion summoned).
TEST_F(AutoPlayerRun, ReadsTheBattleAsTheDumpShowsIt) {
  const std::vector<std::string> sections{"battle", "cards", "heroes", "enemies", "suns", "ui", "champion"};
  int frames = 0, checks = 0;
  std::set<std::string> seen;    // parts that held something at a check
  // Declared outside the step function so that one object is refilled at each check. Entries left
  // over from an earlier fill would show up as a difference.
  game::BattleSnapshot choices;  // as the autoplayer keeps it: refilled, and only what it decides on
  choices.forChoices = true;
  host.stepFrame = [&] {
    Frames(1);
    // Fills the meter directly at frame 600, so the champion appears within the short battle
    // without waiting for enough kills.
    if (++frames == 600)
      if (game::GameManager* gm = game::GameManager::Instance())
        if (game::UI_SummonHalvra* meter = gm->MyUiSummonHalvra.Get()) meter->HalvraSummonEnergy = 200;
    // Compares on every 20th frame, and only once the battle scene is active.
    if (frames % 20 == 0 && eng::SceneManager::GetActiveScene().name == "GamePlay") {
      // Three readings of the same frame follow: a full one from the game, one parsed back from
      // the dump, and the reduced one that is reused. No frame may run between them.
      game::BattleSnapshot direct;
      direct.TakeAll();
      const json dump = eng::Driver::Dump(sections);
      const game::BattleSnapshot read = game::BattleSnapshot::FromJson(dump);
      EXPECT_EQ(read, direct) << "frame " << frames << ": " << dump.dump();
      EXPECT_EQ(game::AutoPlayer::Decide(direct), game::AutoPlayer::Decide(dump)) << "frame " << frames;
      choices.TakeAll();
      EXPECT_EQ(game::AutoPlayer::Decide(choices), game::AutoPlayer::Decide(direct)) << "frame " << frames;
      EXPECT_EQ(choices.heroes.size(), direct.heroes.size());
      // The size check before this does not stop the test, so the loop goes only as far as the
      // shorter list.
      for (size_t i = 0; i < std::min(choices.heroes.size(), direct.heroes.size()); ++i) {
        const auto &a = choices.heroes[i], &b = direct.heroes[i];
        // Compares just the fields listed here, because the reduced snapshot need not fill in the
        // others.
        EXPECT_EQ(std::tie(a.key, a.row, a.col, a.x, a.y, a.levelSkill),
                  std::tie(b.key, b.row, b.col, b.x, b.y, b.levelSkill));
      }
      EXPECT_EQ(choices.enemies.size(), direct.enemies.size());
      for (size_t i = 0; i < std::min(choices.enemies.size(), direct.enemies.size()); ++i) {
        const auto &a = choices.enemies[i], &b = direct.enemies[i];
        EXPECT_EQ(std::tie(a.row, a.x, a.y, a.hp), std::tie(b.row, b.x, b.y, b.hp));
      }
      EXPECT_EQ(choices.cards, direct.cards);
      EXPECT_EQ(choices.suns, direct.suns);
      EXPECT_EQ(choices.battle, direct.battle);
      EXPECT_EQ(choices.champion, direct.champion);
      EXPECT_EQ(choices.ui.has_value(), direct.ui.has_value());
      if (choices.ui && direct.ui) {
        EXPECT_EQ(std::tie(choices.ui->paused, choices.ui->gameOver), std::tie(direct.ui->paused, direct.ui->gameOver));
      }
      // Each part in the shape of its section.
      EXPECT_EQ(game::BattleSnapshot::ToJson(direct.heroes), dump["heroes"]);
      EXPECT_EQ(game::BattleSnapshot::ToJson(direct.champion), dump["champion"]);
      const json battle = game::BattleSnapshot::ToJson(direct.battle);
      // Goes through the snapshot's own entries, so the dump's section may hold more than these.
      for (auto& [key, value] : battle.items()) EXPECT_EQ(dump["battle"][key], value) << key;
      // Notes what the battle really contained. Two empty lists are equal too, so without this the
      // comparisons could pass without testing anything.
      if (!direct.suns.empty()) seen.insert("suns");
      if (!direct.enemies.empty()) seen.insert("enemies");
      if (direct.champion && direct.champion->onField) seen.insert("champion on the field");
      for (const auto& card : direct.cards)
        if (card.cooling) seen.insert("a cooling card");
      for (const auto& h : direct.heroes) seen.insert(h.col ? "a hero on a cell" : "a hero on no cell");
      ++checks;
    }
    return true;
  };
  game::AutoPlayer::Options options;
  options.maxSeconds = 45;
  std::ostringstream out, err;
  EXPECT_EQ(game::AutoPlayer::Run(host, out, err, options), 0);
  // At 60 frames a second 45 seconds are 2700 frames, which gives about 135 checks.
  EXPECT_GT(checks, 100);
  for (const char* what : {"suns", "enemies", "champion on the field", "a cooling card", "a hero on a cell"})
    EXPECT_TRUE(seen.count(what)) << "the battle never showed " << what;
}

// Timing a run (for the benchmark) plays the same battle as a plain run.
TEST_F(AutoPlayerRun, PlaysTheSameBattleWhenTimed) {
  // Resets the world and seeds the generator before each run, so the timing pointer is the only
  // difference. Null means a plain run.
  auto play = [&](game::AutoPlayer::Timings* timings) {
    eng::World::Reset();
    eng::Random::InitState(9);
    game::AutoPlayer::Options options;
    options.maxSeconds = 20;
    options.timings = timings;
    std::ostringstream out, err;
    EXPECT_EQ(game::AutoPlayer::Run(host, out, err, options), 0);
    return out.str();
  };
  game::AutoPlayer::Timings timings;
  const std::string plain = play(nullptr);
  EXPECT_EQ(play(&timings), plain);
  // Two empty outputs would be equal as well, so this makes sure there was something to compare.
  EXPECT_NE(plain.find("\"clock\":"), std::string::npos) << plain;
  EXPECT_GT(timings.decisions, 100);
  EXPECT_GT(timings.frames, 0);
}

// A part that cannot be read this time (its source fails, or there is none) reads as empty,
// as a failing dump section does, instead of keeping what it held or stopping the player.
TEST(BattleSnapshot, APartThatCannotBeReadIsEmpty) {
  using Part = game::BattleSnapshot::Part;
  game::BattleSnapshot s;
  // Both parts start out filled, so finding them empty later proves that Take cleared them.
  s.suns.push_back({1, 2, false, true});
  s.battle = game::BattleSnapshot::Battle{500, 1, 0, false, 3};
  // SetSource returns the source it replaces, which is kept for putting it back.
  const auto suns = game::BattleSnapshot::SetSource(
      Part::Suns, [](game::BattleSnapshot&) { throw std::runtime_error("the sun spawner is gone"); });
  const auto battle = game::BattleSnapshot::SetSource(Part::Battle, nullptr);
  s.Take({Part::Suns, Part::Battle});
  // Sources are shared by all snapshots. They are restored before the checks so that later tests
  // read the real game again.
  game::BattleSnapshot::SetSource(Part::Suns, suns);
  game::BattleSnapshot::SetSource(Part::Battle, battle);
  EXPECT_TRUE(s.suns.empty());
  EXPECT_FALSE(s.battle.has_value());
  EXPECT_TRUE(game::AutoPlayer::Decide(s).empty());
}

class Determinism : public testsupport::EngineFixture {};

TEST_F(Determinism, SeededScriptedBattleRepeatsExactly) {
  content::Install();
  // Each run starts from an empty world and the same seed, and both are needed: leftover objects
  // or a generator that had moved on would change the battle.
  auto run = [&] {
    eng::World::Reset();
    eng::Random::InitState(7);
    eng::Driver::Host host{[this] {
      Frames(1);
      return true;
    }};
    std::ostringstream out;
    // Execute returns an error text, empty on success. The output is parsed as one JSON value
    // below, so the commands before the dump must print nothing.
    for (const char* line : {"scene GamePlay", "frames 2", "hero HeroCard_Drossel_Ismere 2 3", "seconds 45", "dump"})
      EXPECT_EQ(eng::Driver::Execute(line, host, out), "") << line;
    json state = json::parse(out.str());
    state.erase("render");  // draw counts depend on the presenter attached, not the battle
    return state.dump();
  };
  std::string first = run();
  std::string second = run();
  EXPECT_EQ(first, second);
  // Shows that the equal texts really are battle dumps with a heroes section.
  EXPECT_NE(first.find("\"heroes\""), std::string::npos);
}

}  // namespace
