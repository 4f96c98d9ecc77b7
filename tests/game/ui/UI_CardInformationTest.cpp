/*
 * Follows a card through its use: taking price and cooldown from a table, being selected if the
 * wallet allows it, being paid for, and staying blocked until its cover has drained. Selecting
 * writes the card, its name and its price into the shared game manager and starts the drag; using
 * the card takes the price from the wallet, clears that selection and starts the cooldown. The
 * tests run a frame after making a card, because that is when it reads its data.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SOData_CardData.h"
#include "game/ui/UI_CardInformation.h"
#include "support/PlacementScene.h"

namespace {

class UI_CardInformationTest : public testsupport::PlacementScene {};

TEST_F(UI_CardInformationTest, PriceAndCooldownComeFromTheFirstRecordWithTheName) {
  game::SOData_CardData table;
  game::CardData a, b;
  // Both records carry the same name, so taking the second would show as 999 and 99.
  a.Name = b.Name = kDummyKey;
  a.Cost_Summon = 125;
  a.CardCd = 12;
  b.Cost_Summon = 999;
  b.CardCd = 99;
  table.cardDatas = {a, b};
  game::UI_CardInformation* listed = MakeCard(kDummyKey, 1, 1);
  // Assigned before the first frame, in which the values 1 and 1 given to the card are replaced by
  // those of the record.
  listed->cardData = &table;
  game::UI_CardInformation* unlisted = MakeCard("HeroCard_NotInTheTable", 40, 3);
  unlisted->cardData = &table;
  Frames(1);
  EXPECT_EQ(listed->costSunValue, 125);
  EXPECT_EQ(listed->coolDowns, 12);
  EXPECT_EQ(listed->textCoin->text, "125");
  // The cooldown has to reach the cover as well, since the cover does the timing.
  EXPECT_EQ(listed->image_DelayCancleObjectActivate->coolDowns, 12);
  // Without a record the template's values stay.
  EXPECT_EQ(unlisted->costSunValue, 40);
  EXPECT_EQ(unlisted->coolDowns, 3);
  EXPECT_EQ(unlisted->textCoin->text, "40");
}

TEST_F(UI_CardInformationTest, SelectionNeedsEnoughSun) {
  struct Case {
    const char* name;
    int wallet;
    bool selected;
    // The wallet at the end: less the price of 50 after a use, unchanged if the card could not be
    // selected.
    int afterUse;
  };
  const Case cases[] = {
      {"more than the price", 80, true, 30},
      {"exactly the price", 50, true, 0},
      {"one short", 49, false, 49},
      {"empty wallet", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 5);
    Frames(1);
    gm->SetCurrentSunValue(c.wallet);
    card->SelectCard();
    EXPECT_EQ(gm->selectCardName.has_value(), c.selected);
    // The name, the card and the drag must agree, so that a refused selection leaves no part of
    // itself behind.
    EXPECT_EQ(gm->cardInformation == card, c.selected);
    EXPECT_EQ(Dragging(), c.selected);
    if (c.selected) {
      EXPECT_EQ(*gm->selectCardName, kDummyKey);
      EXPECT_EQ(gm->costSunValue, 50);
      // Used only after a successful selection: 80 - 50 leaves 30, and a wallet of exactly 50 ends
      // at 0.
      card->UseCard();
    }
    EXPECT_EQ(gm->CurrentSunValue(), c.afterUse);
    EXPECT_FALSE(gm->selectCardName.has_value());
    EXPECT_EQ(gm->cardInformation, nullptr);
    // The next case needs a scene without this card or its running cooldown.
    Restart();
  }
}

TEST_F(UI_CardInformationTest, PressWithTheRightButtonHeldDropsTheSelection) {
  game::UI_CardInformation* first = MakeCard(kDummyKey, 50, 5);
  game::UI_CardInformation* second = MakeCard("WeaponCard_长剑", 100, 5);
  Frames(1);
  first->SelectCard();
  Frames(2);
  ASSERT_TRUE(Dragging());
  eng::Input::SetButton(eng::Input::kRight, true);
  // The starting wallet of 200 covers the price of 100, so the held button is what refuses this
  // card. The press also drops the first card's selection.
  second->SelectCard();
  EXPECT_FALSE(gm->selectCardName.has_value());
  EXPECT_EQ(gm->cardInformation, nullptr);
  EXPECT_FALSE(Dragging());
}

TEST_F(UI_CardInformationTest, WeaponCardSelectionWarnsAboutTheMissingPicture) {
  game::UI_CardInformation* card = MakeCard("WeaponCard_长剑", 100, 5);
  Frames(1);
  card->SelectCard();
  // The missing picture costs a warning but does not stop the drag.
  EXPECT_TRUE(Dragging());
  ASSERT_EQ(CountLogs(eng::LogType::Warning), 1);
  EXPECT_EQ(logs.back().message, "SelectHero: Couldn't load sprite for WeaponCard_长剑");
}

TEST_F(UI_CardInformationTest, CoverBlocksTheCardForItsWholeCooldown) {
  game::UI_CardInformation* card = MakeCard(kDummyKey, 50, 7.5f);
  Frames(1);
  card->SelectCard();
  card->UseCard();
  ASSERT_TRUE(card->IsCoolingDown());
  eng::Image* cover = card->image_CoolDowns->GetComponent<eng::Image>();
  EXPECT_FLOAT_EQ(cover->fillAmount(), 1);
  // It drains evenly: half of it is gone half-way through.
  float elapsed = 0;
  // Adding 1/60 repeatedly gathers rounding errors; the small margin stops the loop after 225
  // frames instead of letting it run one more.
  while (elapsed < 3.75f - 1e-4f) {
    Frames(1);
    elapsed += 1.f / 60;
  }
  EXPECT_NEAR(cover->fillAmount(), 0.5f, 0.01f);
  EXPECT_NEAR(card->CoolDownLeft(), 3.75f, 0.1f);
  EXPECT_TRUE(card->IsCoolingDown());
  // The time goes on from the first loop, so it ends as the whole cooldown. The limit of 10 s
  // keeps a cover that never drains from hanging the test.
  while (card->IsCoolingDown() && elapsed < 10) {
    Frames(1);
    elapsed += 1.f / 60;
  }
  EXPECT_NEAR(elapsed, 7.5f, 2.f / 60);
  EXPECT_EQ(card->CoolDownLeft(), 0);
  // Used again, it starts full once more.
  card->SelectCard();
  card->UseCard();
  Frames(2);
  // Two of 450 frames have drained less than half a percent, so a cover that had kept its old
  // level would fail here.
  EXPECT_GT(cover->fillAmount(), 0.99f);
  // Two uses at 50 each from the starting 200.
  EXPECT_EQ(gm->CurrentSunValue(), 100);
}

}  // namespace
