/*
 * Plays the pointer over single placement cells and checks what a drag leaves behind: the hero,
 * the sun charged, the card's cooldown and the ghost picture. A typical test makes a cell and a
 * card, runs one frame, presses the card, points at the cell and releases. The frame between
 * pointing and releasing lets the cell notice the pointer. Tests that loop over cases call Restart
 * after each one, because the hero count, the sun value and the scene would otherwise carry over.
 */
#include <gtest/gtest.h>

#include "game/placement/PlacementGrid.h"
#include "support/PlacementScene.h"

namespace {

using testsupport::DummyHero;

class PlacementGridTest : public testsupport::PlacementScene {};

// The frame of the release: the cell under the pointer places and charges once, and only
// then does the drag preview clear the selection.
TEST_F(PlacementGridTest, ReleaseFrameOrder) {
  struct Case {
    const char* name;
    std::string key;
    bool cellTaken;
    bool overCell;
    bool expectPlaced;
  };
  // Only a hero card over a free cell places anything. The last row shows that an empty cell alone
  // is not enough: the key must also belong to a hero.
  const Case cases[] = {
      {"hero card on a free cell", kDummyKey, false, true, true},
      {"hero card on a taken cell", kDummyKey, true, true, false},
      {"hero card over nothing", kDummyKey, false, false, false},
      {"weapon card on a free cell", "WeaponCard_长剑", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlacementGrid* cell = MakeCell(2, 0, {-3.8f, -0.7f});
    game::UI_CardInformation* card = MakeCard(c.key, 50, 7.5f);
    Frames(1);
    ASSERT_EQ(gm->CurrentSunValue(), 200);
    // The cell is marked taken without a hero on it, so CurrentHero must still be empty after the
    // refused drop.
    if (c.cellTaken) cell->IsPlacement = true;

    PressCard(card);
    ASSERT_TRUE(Dragging());
    // The second point lies away from the only cell, so the release falls on empty ground.
    PointAt(c.overCell ? eng::Vector2{-3.8f, -0.7f} : eng::Vector2{6, 4});
    Frames(1);
    Release();

    EXPECT_EQ(DummyHero::created, c.expectPlaced ? 1 : 0);
    // The card costs 50, so a placement takes the 200 suns to 150 and a refusal leaves them alone.
    EXPECT_EQ(gm->CurrentSunValue(), c.expectPlaced ? 150 : 200);
    EXPECT_EQ(card->IsCoolingDown(), c.expectPlaced);
    EXPECT_EQ(cell->IsPlacement, c.expectPlaced || c.cellTaken);
    EXPECT_EQ(static_cast<bool>(cell->CurrentHero), c.expectPlaced);
    // Whatever happened, the release drops the selection and hides the preview.
    EXPECT_FALSE(gm->selectCardName.has_value());
    EXPECT_EQ(gm->cardInformation, nullptr);
    EXPECT_FALSE(Dragging());
    // A second release with nothing selected changes nothing.
    eng::Input::SetButton(eng::Input::kLeft, true);
    Frames(1);
    Release();
    EXPECT_EQ(DummyHero::created, c.expectPlaced ? 1 : 0);
    EXPECT_EQ(gm->CurrentSunValue(), c.expectPlaced ? 150 : 200);
    Restart();
  }
}

TEST_F(PlacementGridTest, PlacedHeroStandsOnTheCellBelowItsCentre) {
  game::PlacementGrid* cell = MakeCell(4, 3, {-1.2f, 1.3f});
  game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 7.5f);
  Frames(1);
  PressCard(card);
  PointAt({-1.2f, 1.3f});
  Frames(1);
  Release();
  eng::GameObject* hero = cell->CurrentHero.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->transform().parent(), &cell->transform());
  eng::Vector3 p = hero->transform().position();
  EXPECT_FLOAT_EQ(p.x, -1.2f);
  // The hero stands 0.2 below the cell's centre: 1.3 becomes 1.1.
  EXPECT_FLOAT_EQ(p.y, 1.1f);
  EXPECT_FLOAT_EQ(p.z, -1);
  // The sorting layer takes its number from the row, 4, and the order within it is the column, 3.
  EXPECT_EQ(cell->SortingLayerName(), "Plant_4");
  EXPECT_EQ(cell->spriteRenderer->sortingLayerName, "Plant_4");
  EXPECT_EQ(cell->spriteRenderer->sortingOrder, 3);
}

TEST_F(PlacementGridTest, HoverGhost) {
  struct Case {
    const char* name;
    bool dragging;
    bool taken;
    bool destroyed;
    bool expectGhost;
    bool expectMouseIn;
  };
  // A taken cell still tracks the pointer and merely withholds the ghost, while a destroyed one
  // does not react to the pointer at all.
  const Case cases[] = {
      {"free cell while dragging", true, false, false, true, true},
      {"free cell with no card dragged", false, false, false, false, true},
      {"taken cell while dragging", true, true, false, false, true},
      {"destroyed cell while dragging", true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlacementGrid* cell = MakeCell(0, 0, {0, 0});
    game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 7.5f);
    // The pointer starts off the cell, so the later move onto it counts as entering, with the
    // flags below already set.
    PointAt({5, 3});
    Frames(1);
    cell->IsPlacement = c.taken;
    cell->IsDestroyed = c.destroyed;
    if (c.dragging) {
      PressCard(card);
      // The ghost must be the very sprite the preview holds, so a known one is put there to
      // compare pointers with.
      preview->spriteRenderer->sprite = ghostSprite.get();
    }
    PointAt({0.1f, 0.1f});
    Frames(1);
    EXPECT_EQ(cell->spriteRenderer->sprite != nullptr, c.expectGhost);
    if (c.expectGhost) {
      EXPECT_EQ(cell->spriteRenderer->sprite, ghostSprite.get());
    }
    EXPECT_EQ(cell->isMouseIn, c.expectMouseIn);
    // Leaving takes the ghost away.
    PointAt({5, 3});
    Frames(1);
    EXPECT_EQ(cell->spriteRenderer->sprite, nullptr);
    EXPECT_FALSE(cell->isMouseIn);
    Restart();
  }
}

TEST_F(PlacementGridTest, RightButtonWhileDraggingDropsTheSelection) {
  MakeCell(0, 0, {0, 0});
  game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 7.5f);
  Frames(1);
  PressCard(card);
  eng::Input::SetButton(eng::Input::kRight, true);
  Frames(1);
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(gm->selectCardName.has_value());
  // The cell is free and the pointer is over it, so only the dropped selection keeps this release
  // from placing a hero.
  PointAt({0, 0});
  Frames(1);
  Release();
  EXPECT_EQ(DummyHero::created, 0);
  EXPECT_EQ(gm->CurrentSunValue(), 200);
}

TEST_F(PlacementGridTest, FreedCellAcceptsANewHero) {
  game::PlacementGrid* cell = MakeCell(1, 1, {0, 0});
  game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 0);
  Frames(1);
  PressCard(card);
  PointAt({0, 0});
  Frames(1);
  Release();
  ASSERT_EQ(DummyHero::created, 1);
  // What a dying hero does to its cell.
  cell->CurrentHero = nullptr;
  cell->IsPlacement = false;
  Frames(2);  // the zero cooldown cover hides itself
  ASSERT_FALSE(card->IsCoolingDown());
  PressCard(card);
  PointAt({0.2f, 0.2f});
  Frames(1);
  Release();
  EXPECT_EQ(DummyHero::created, 2);
  // Two placements at 50 each leave 100 of the 200 suns.
  EXPECT_EQ(gm->CurrentSunValue(), 100);
}

// A cell carries a hidden ruin with one branch per look, S and Q, and destroying the cell shows
// the branch that matches isS.
TEST_F(PlacementGridTest, DestroyedCellShowsOneRuinOfItsLook) {
  for (bool isS : {true, false}) {
    SCOPED_TRACE(isS ? "S" : "Q");
    game::PlacementGrid* cell = MakeCell(0, 0, {0, 0}, isS);
    Frames(1);
    eng::Transform* ruin = cell->transform().Find("DestroyedImage");
    ASSERT_NE(ruin, nullptr);
    EXPECT_FALSE(ruin->gameObject().activeSelf());
    cell->DestroyedCell();
    EXPECT_TRUE(cell->IsDestroyed);
    EXPECT_TRUE(ruin->gameObject().activeSelf());
    eng::Transform* shown = ruin->Find(isS ? "S" : "Q");
    eng::Transform* hidden = ruin->Find(isS ? "Q" : "S");
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    // Each look has two variants. Adding the two active flags gives 1 only when exactly one is
    // shown, whichever was picked.
    int variants = shown->GetChild(0)->gameObject().activeSelf() + shown->GetChild(1)->gameObject().activeSelf();
    EXPECT_EQ(variants, 1);
    EXPECT_FALSE(cell->IsPlacement);  // free stays free
    Restart();
  }
}

}  // namespace
