// A card dragged as fast as the script allows: the pointer reaches the cell in the very frame
// it is released. The drop works only while the cells hear of the pointer before the drag
// reads the release, so this guards the order of the frame's pointer and Update stages.
#include <gtest/gtest.h>

#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "game/data/SOData_CardData.h"
#include "game/hero/Controller_Hero.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "game/ui/UI_CardInformation.h"
#include "support/BattleFixture.h"

namespace {

using CardDragScenarioTest = testsupport::BattleFixture;

TEST_F(CardDragScenarioTest, AReleaseOnTheFrameThePointerReachesTheCellPlacesTheHero) {
  Run("scene GamePlay\nframes 2\n");
  game::GameManager* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  eng::GameObject* cardObject = eng::GameObject::Find("HeroCard_Tovrin_Orlune");
  ASSERT_NE(cardObject, nullptr);
  auto* card = cardObject->GetComponent<game::UI_CardInformation>();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->cardData, nullptr);
  const game::CardData* record = card->cardData->FindFirstByName(card->cardName);
  ASSERT_NE(record, nullptr);
  const int price = record->Cost_Summon;
  ASSERT_GT(price, 0);
  const int sun = gm->CurrentSunValue();
  ASSERT_GE(sun, price);

  Run("hover HeroCard_Tovrin_Orlune\npress\nframes 1\ncell 2 3\nrelease\nframes 2\n");

  game::PlacementGrid* cell = game::PlacementGridManager::Instance()->FindCell(2, 3);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->CurrentHero);
  auto* hero = cell->CurrentHero->GetComponent<game::Controller_Hero>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->HeroName, "HeroCard_Tovrin_Orlune");
  EXPECT_EQ(eng::Driver::Dump()["placement"]["takenCells"], nlohmann::json::parse("[[2,3]]"));
  EXPECT_EQ(gm->CurrentSunValue(), sun - price);
}

}  // namespace
