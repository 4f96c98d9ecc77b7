/*
 * Pins down which parts of a battle change its state hash and which do not. The first test feeds
 * StateHash::Of a hand-written dump, alters one field at a time and compares with the hash of the
 * unaltered dump. The second does the same to a running battle through StateHash::Current,
 * changing live objects and putting them back. Between them they cover the hashing rules and the
 * link from the game's objects to the hashed fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/manager/GameManager.h"
#include "game/replay/StateHash.h"
#include "support/BattleFixture.h"

namespace {

using nlohmann::json;

// Builds a new dump on every call, so a case can spoil its copy freely. It has two unlike heroes,
// so that swapping them really changes the order, and it carries a frame number and a card
// cooldown just to show that they are left out of the hash.
json Battle() {
  json hero1 = {{"key", "HeroCard_Tovrin_Orlune"},
                {"row", 2},
                {"col", 0},
                {"x", -3.8f},
                {"y", -0.6f},
                {"hp", 300.f},
                {"state", "Idle"}};
  json hero2 = {{"key", "HeroCard_Drossel_Ismere"},
                {"row", 3},
                {"col", 4},
                {"x", -0.4f},
                {"y", 0.4f},
                {"hp", 120.5f},
                {"state", "Attack"}};
  json enemy = {{"key", "Enemy_Fizzlet"}, {"row", 3}, {"x", 2.25f}, {"y", 0.2f}, {"hp", 40.f}, {"state", "Walk"}};
  return {{"scene", "GamePlay"},
          {"frame", 100},
          {"battle", {{"sun", 175}, {"clock", 61.25f}, {"level", 3}, {"score", 250}, {"gameOver", false}}},
          {"heroes", json::array({hero1, hero2})},
          {"enemies", json::array({enemy})},
          {"champion", {{"energy", 42.f}, {"inGame", false}, {"form", nullptr}}},
          {"cards", json::array({{{"name", "HeroCard_Tovrin_Orlune"}, {"cooldownLeft", 2.5f}}})}};
}

TEST(StateHash, EveryPartOfTheLogicalStateCountsAndNothingElse) {
  const uint64_t base = game::StateHash::Of(Battle());
  EXPECT_EQ(game::StateHash::Of(Battle()), base);
  // Sixteen characters is the full width of a 64-bit value in hex, so leading zeros have to be
  // written.
  EXPECT_EQ(game::StateHash::Text(base).size(), 16u);
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    bool counts;
  };
  // The clock case moves by the smallest step a float can take at 61.25, about 0.000004, so any
  // rounding before hashing would show. Hero order must not count, although a change to either
  // hero does.
  const Case cases[] = {
      {"the wallet", [](json& j) { j["battle"]["sun"] = 200; }, true},
      {"the clock by one float step", [](json& j) { j["battle"]["clock"] = std::nextafter(61.25f, 100.f); }, true},
      {"the level", [](json& j) { j["battle"]["level"] = 4; }, true},
      {"the score", [](json& j) { j["battle"]["score"] = 251; }, true},
      {"game over", [](json& j) { j["battle"]["gameOver"] = true; }, true},
      {"a hero's health", [](json& j) { j["heroes"][1]["hp"] = 120.f; }, true},
      {"a hero's state", [](json& j) { j["heroes"][1]["state"] = "Idle"; }, true},
      {"a hero's kind", [](json& j) { j["heroes"][0]["key"] = "HeroCard_Stavik_Brakka"; }, true},
      {"a hero fewer", [](json& j) { j["heroes"].erase(1); }, true},
      {"an enemy's position", [](json& j) { j["enemies"][0]["x"] = 2.2f; }, true},
      {"an enemy's row", [](json& j) { j["enemies"][0]["row"] = 4; }, true},
      {"the meter", [](json& j) { j["champion"]["energy"] = 44.f; }, true},
      {"the scene", [](json& j) { j["scene"] = "MainMenu"; }, true},
      {"the heroes in another order", [](json& j) { std::swap(j["heroes"][0], j["heroes"][1]); }, false},
      {"an enemy's health down to zero", [](json& j) { j["enemies"][0]["hp"] = 0.f; }, true},
      {"the frame number", [](json& j) { j["frame"] = 101; }, false},
      {"a card's cooldown (not battle state)", [](json& j) { j["cards"][0]["cooldownLeft"] = 1.f; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = Battle();
    c.change(j);
    // Checks both directions: a row marked false must give exactly the base hash, not merely be
    // allowed to.
    EXPECT_EQ(game::StateHash::Of(j) != base, c.counts);
  }
  // Zero and minus zero compare equal but differ in their sign bit, so hashing the raw bits would
  // split two equal states. The two are compared with each other, not with base, because both
  // replace the enemy's y of 0.2.
  json zero = Battle(), minusZero = Battle();
  zero["enemies"][0]["y"] = 0.f;
  minusZero["enemies"][0]["y"] = -0.f;
  EXPECT_EQ(game::StateHash::Of(zero), game::StateHash::Of(minusZero));
}

// The hash of the running battle follows its objects (so a renamed dump field shows here).
class StateHashBattle : public testsupport::BattleFixture {};

TEST_F(StateHashBattle, FollowsTheRunningBattle) {
  Run("scene GamePlay\nhero HeroCard_Drossel_Ismere 2 3\nenemy Enemy_Fizzlet 2\nseconds 3");
  const std::string base = game::StateHash::Current();
  // No frame runs between the two calls, so a difference would mean that taking the hash is not
  // repeatable or disturbs the battle.
  EXPECT_EQ(game::StateHash::Current(), base);
  game::GameManager* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  game::Controller_Enemy* enemy = nullptr;
  // Skips enemies that are not active in the hierarchy and keeps the last match. Any enemy on the
  // field will do, as the cases need just one to move and hurt.
  for (eng::GameObject* g : eng::World::AllObjects())
    if (auto* e = g->activeInHierarchy() ? g->GetComponent<game::Controller_Enemy>() : nullptr) enemy = e;
  ASSERT_NE(enemy, nullptr);
  // Taken by value before any case runs, so the undo restores the very same floats; stepping back
  // by 0.25 could round differently.
  const eng::Vector3 at = enemy->transform().position();
  const Case cases[] = {
      {"the wallet", [&] { gm->SetCurrentSunValue(gm->CurrentSunValue() + 25); },
       [&] { gm->SetCurrentSunValue(gm->CurrentSunValue() - 25); }},
      {"the clock", [&] { gm->GAMETime += 0.5f; }, [&] { gm->GAMETime -= 0.5f; }},
      {"the score", [&] { gm->gameScore += 1; }, [&] { gm->gameScore -= 1; }},
      {"the level", [&] { gm->currentGameLevel += 1; }, [&] { gm->currentGameLevel -= 1; }},
      {"an enemy's position",
       [&] {
         enemy->transform().SetPosition({at.x - 0.25f, at.y, at.z});
       },
       [&] { enemy->transform().SetPosition(at); }},
      {"an enemy's health", [&] { enemy->EnemyCurrentHealth -= 1; }, [&] { enemy->EnemyCurrentHealth += 1; }},
  };
  // No frames run inside this loop, so the battle stands still and the case's own change is the
  // sole difference from base.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_NE(game::StateHash::Current(), base);
    c.undo();
    // Also guards the next case: a change left behind would keep the hash away from base and let
    // that case pass without its own field being hashed.
    EXPECT_EQ(game::StateHash::Current(), base);
  }
}

}  // namespace
