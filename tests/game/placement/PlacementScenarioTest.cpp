// The battle scene driven through the script protocol, as a tester at the keyboard would:
// drag a card from the bar onto a cell, then pick up suns.
#include <gtest/gtest.h>

#include <sstream>

#include "content/Content.h"
#include "content/placement/PlacementDriver.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/render/Presentation.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "support/BattleFixture.h"

namespace {

class PlacementScenarioTest : public testsupport::BattleFixture {
 protected:
  nlohmann::json Dump() const { return eng::Driver::Dump(); }
  static std::vector<std::string> SoundsThisFrame() {
    game::AudioManager* audio = game::AudioManager::Instance();
    return audio ? audio->SFXStartedThisFrame() : std::vector<std::string>{};
  }
  static nlohmann::json Card(const nlohmann::json& dump, const std::string& name) {
    for (const auto& c : dump["cards"])
      if (c["name"] == name) return c;
    return nullptr;
  }
};

TEST_F(PlacementScenarioTest, DragTheSunProducerOntoACellThenCollectSuns) {
  Run("scene GamePlay\nframes 2\n");
  game::GameManager* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  nlohmann::json before = Dump();
  ASSERT_EQ(before["cards"].size(), 18u);
  EXPECT_EQ(before["cards"][0]["name"], "HeroCard_Tovrin_Orlune");
  EXPECT_EQ(before["cards"][17]["name"], "WeaponCard_Garrow");
  nlohmann::json orluneCard = Card(before, "HeroCard_Tovrin_Orlune");
  ASSERT_FALSE(orluneCard.is_null());
  int price = orluneCard["cost"];
  EXPECT_EQ(price, 50);
  int sun = gm->CurrentSunValue();
  EXPECT_EQ(sun, 200);

  Run("hover HeroCard_Tovrin_Orlune\npress\nframes 2\n");
  EXPECT_EQ(Dump()["placement"]["dragging"], true);
  Run("cell 2 0\nframes 2\n");
  // The ghost of the dragged hero shows on the hovered free cell.
  game::PlacementGrid* cell = game::PlacementGridManager::Instance()->FindCell(2, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->isMouseIn);
  EXPECT_NE(cell->spriteRenderer->sprite, nullptr);
  Run("release\nframes 1\n");
  EXPECT_EQ(SoundsThisFrame(), std::vector<std::string>{"放置角色.mp3"});
  Run("frames 1\n");

  nlohmann::json after = Dump();
  EXPECT_EQ(after["placement"]["takenCells"], nlohmann::json::parse("[[2,0]]"));
  EXPECT_EQ(after["placement"]["dragging"], false);
  EXPECT_EQ(after["placement"]["selected"], nullptr);
  EXPECT_EQ(Card(after, "HeroCard_Tovrin_Orlune")["cooling"], true);
  EXPECT_EQ(gm->CurrentSunValue(), sun - price);
  ASSERT_TRUE(cell->CurrentHero);
  auto* hero = cell->CurrentHero->GetComponent<game::Controller_Hero>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->HeroName, "HeroCard_Tovrin_Orlune");
  EXPECT_EQ(hero->row, 2);
  EXPECT_EQ(hero->placementGrid, cell);

  // Dropping another card on the taken cell charges nothing.
  sun = gm->CurrentSunValue();
  Run("hover HeroCard_Stavik_Brakka\npress\nframes 2\ncell 2 0\nframes 2\nrelease\nframes 2\n");
  EXPECT_EQ(gm->CurrentSunValue(), sun);
  EXPECT_EQ(Card(Dump(), "HeroCard_Stavik_Brakka")["cooling"], false);

  // A weapon card released over empty ground is no placement: no sound, no charge, no
  // cooldown, and the cell stays free.
  sun = gm->CurrentSunValue();
  Run("hover WeaponCard_太刀\npress\nframes 2\ncell 3 4\nframes 2\nrelease\nframes 1\n");
  nlohmann::json weapon = Dump();
  EXPECT_EQ(SoundsThisFrame(), std::vector<std::string>{});
  EXPECT_EQ(gm->CurrentSunValue(), sun);
  EXPECT_EQ(Card(weapon, "WeaponCard_太刀")["cooling"], false);
  EXPECT_EQ(weapon["placement"]["takenCells"], nlohmann::json::parse("[[2,0]]"));
  EXPECT_EQ(weapon["placement"]["selected"], nullptr);

  // Over the sun producer, which has no attack of its own to swing a weapon with, the card
  // is refused and charges nothing.
  const game::WeaponType unarmed = hero->weapon;
  Run("hover WeaponCard_长剑\npress\nframes 2\ncell 2 0\nframes 2\nrelease\nframes 2\n");
  EXPECT_EQ(hero->weapon, unarmed);
  EXPECT_EQ(gm->CurrentSunValue(), sun);
  EXPECT_EQ(Card(Dump(), "WeaponCard_长剑")["cooling"], false);

  // The same card over a shooter: the hero sees the selection before the preview drops it.
  Run("hero HeroCard_Drossel_Ismere 2 1\nframes 1\n");
  auto* shooter =
      game::PlacementGridManager::Instance()->FindCell(2, 1)->CurrentHero->GetComponent<game::Controller_Hero>();
  ASSERT_NE(shooter, nullptr);
  Run("hover WeaponCard_长剑\npress\nframes 2\ncell 2 1\nframes 2\nrelease\nframes 2\n");
  EXPECT_EQ(shooter->weapon, game::WeaponType::weapon_Melee_长剑);
  EXPECT_EQ(gm->CurrentSunValue(), sun - 100);
  EXPECT_EQ(Card(Dump(), "WeaponCard_长剑")["cooling"], true);

  // Every sun picked up pays 25 once it reaches the counter.
  for (int collected = 0; collected < 2; ++collected) {
    SCOPED_TRACE(collected);
    // Wait for a sun that has come out from under the card bar.
    bool found = false;
    float x = 0, y = 0;
    for (int wait = 0; wait < 60 * 15 && !found; ++wait) {
      nlohmann::json now = Dump();
      for (const auto& s : now["suns"])
        if (!found && s["flying"] == false && s["y"].get<float>() < 2.5f) {
          found = true;
          x = s["x"];
          y = s["y"];
        }
      if (!found) Run("frames 1\n");
    }
    ASSERT_TRUE(found);
    sun = gm->CurrentSunValue();
    Run("pointer " + std::to_string(x) + " " + std::to_string(y) + "\npress\nframes 1\nrelease\n");
    bool flying = false;
    nlohmann::json pressed = Dump();
    for (const auto& s : pressed["suns"]) flying = flying || s["flying"] == true;
    EXPECT_TRUE(flying) << pressed["suns"].dump();
    Run("seconds 3\n");
    EXPECT_EQ(gm->CurrentSunValue(), sun + 25);
  }

  // The removal tool, released over the hero, takes it away and frees the cell.
  Run("hover RemoveHeroButton\npress\nframes 2\ncell 2 0\nframes 2\n");
  EXPECT_EQ(Dump()["placement"]["removing"], true);
  Run("release\nframes 2\n");
  nlohmann::json removed = Dump();
  EXPECT_EQ(removed["placement"]["removing"], false);
  EXPECT_EQ(removed["placement"]["takenCells"], nlohmann::json::parse("[[2,1]]")) << "the shooter's cell stays taken";
  EXPECT_FALSE(cell->CurrentHero);
}

}  // namespace
