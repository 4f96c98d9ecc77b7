// The battle screen answering the player: cards greyed while the wallet cannot pay for them,
// a card's tooltip after a short rest of the pointer (or a finger held on it), the HUD's
// wave, clock and score, and the speed slider's number.
#include <gtest/gtest.h>

#include <string>

#include "content/ui/CardTemplates.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "game/ui/UIController_CardGround.h"
#include "game/ui/UI_BattleHud.h"
#include "game/ui/UI_CardInformation.h"
#include "game/ui/UI_CardTooltip.h"
#include "game/ui/UI_GameOver.h"
#include "support/BattleFixture.h"

namespace {

class BattleScreenFeedbackTest : public testsupport::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Run("scene GamePlay\nframes 2\n");
  }
  static std::vector<game::UI_CardInformation*> Cards() {
    eng::GameObject* bar = eng::GameObject::Find("UIController_CardGround");
    return bar->GetComponent<game::UIController_CardGround>()->Cards();
  }
  static eng::Image* PictureOf(game::UI_CardInformation* card) {
    return card->transform().Find("Picture")->gameObject().GetComponent<eng::Image>();
  }
  static game::UI_CardTooltip* Tooltip() {
    return eng::GameObject::Find("UIController_CardGround")->GetComponent<game::UI_CardTooltip>();
  }
  static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text : "(none)"; }
};

TEST_F(BattleScreenFeedbackTest, CardsAreGreyedWhileTheWalletCannotPayForThem) {
  game::GameManager* gm = game::GameManager::Instance();
  std::vector<game::UI_CardInformation*> cards = Cards();
  ASSERT_EQ(cards.size(), content::kBattleCards.size());
  // Up and down again: the tint follows the wallet both ways.
  for (int sun : {0, 50, 100, 174, 175, 1000, 75, 0}) {
    SCOPED_TRACE(sun);
    gm->SetCurrentSunValue(sun);
    Run("frames 1\n");
    int greyed = 0;
    for (game::UI_CardInformation* card : cards) {
      SCOPED_TRACE(card->cardName);
      bool affordable = sun >= card->costSunValue;
      bool white = PictureOf(card)->color == eng::Color::White();
      EXPECT_EQ(white, affordable);
      greyed += !white;
    }
    EXPECT_EQ(greyed == static_cast<int>(cards.size()), sun == 0);
    EXPECT_EQ(greyed == 0, sun >= 175);
  }
}

TEST_F(BattleScreenFeedbackTest, ACardShowsItsTooltipAfterAShortRestOrALongPress) {
  game::UI_CardTooltip* tooltip = Tooltip();
  ASSERT_NE(tooltip, nullptr);
  eng::RectTransform* panel = tooltip->panel.Get();
  ASSERT_NE(panel, nullptr);

  Run("hover HeroCard_Nessim_Duvessa\nseconds 0.25\n");
  EXPECT_FALSE(tooltip->IsShown()) << "a pointer passing over the bar raises nothing";
  Run("seconds 0.4\n");
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_EQ(TextOf(tooltip->text_Name), "Nessim Duvessa");
  EXPECT_EQ(TextOf(tooltip->text_Role), "追踪弹同时攻击两名敌人");
  EXPECT_EQ(TextOf(tooltip->text_Price), "价格 175");
  EXPECT_EQ(TextOf(tooltip->text_CoolDown), "冷却 7.5秒");
  // Below its card and on the screen.
  eng::Canvas::LayoutAll();
  eng::Rect tip = panel->ScreenRect();
  eng::Rect card = eng::GameObject::Find("HeroCard_Nessim_Duvessa")->GetComponent<eng::RectTransform>()->ScreenRect();
  EXPECT_GE(tip.y, card.yMax());
  EXPECT_GE(tip.x, 0);
  EXPECT_LE(tip.xMax(), 1920);

  // Another card: the tooltip goes, then comes back with the other card's words.
  Run("hover WeaponCard_阔刀\nframes 1\n");
  EXPECT_FALSE(tooltip->IsShown());
  Run("seconds 0.6\n");
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_EQ(TextOf(tooltip->text_Name), "阔刀");
  EXPECT_EQ(TextOf(tooltip->text_CoolDown), "冷却 20秒");
  Run("cell 2 4\nframes 1\n");
  EXPECT_FALSE(tooltip->IsShown()) << "off the card, off the screen";

  // A finger held down on a card (no hover before the press) shows it too.
  Run("hover HeroCard_Stavik_Brakka\npress\nseconds 0.7\n");
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_EQ(TextOf(tooltip->text_Name), "Stavik Brakka");
  // Dragged away and over the other cards, the drag raises no tooltips.
  Run("hover HeroCard_Drossel_Ismere\nseconds 0.7\n");
  EXPECT_FALSE(tooltip->IsShown());
  Run("release\nframes 2\n");
}

TEST_F(BattleScreenFeedbackTest, TheHudShowsTheWaveTheTimeHeldAndTheScore) {
  eng::GameObject* hudObject = eng::GameObject::Find("BattleHud");
  ASSERT_NE(hudObject, nullptr);
  auto* hud = hudObject->GetComponent<game::UI_BattleHud>();
  ASSERT_NE(hud, nullptr);
  game::GameManager* gm = game::GameManager::Instance();
  Run("frames 1\n");
  EXPECT_EQ(TextOf(hud->text_Wave), "第1波");
  EXPECT_EQ(TextOf(hud->text_Score), "0");
  Run("seconds 65\n");
  EXPECT_EQ(TextOf(hud->text_Time), game::UI_GameOver::TimeLabel(gm->GAMETime));
  EXPECT_EQ(TextOf(hud->text_Time).rfind("1分", 0), 0u);
  // The clock set back (a new battle) and the label written over: the next frame shows the clock.
  gm->GAMETime = 5.5f;
  hud->text_Time->text = "--";
  Run("frames 1\n");
  EXPECT_EQ(TextOf(hud->text_Time), game::UI_GameOver::TimeLabel(gm->GAMETime));
  EXPECT_EQ(TextOf(hud->text_Time).rfind("0分5秒", 0), 0u);
  gm->currentGameLevel = 7;
  gm->gameScore = 1230;
  Run("frames 1\n");
  EXPECT_EQ(TextOf(hud->text_Wave), "第7波");
  EXPECT_EQ(TextOf(hud->text_Score), "1230");
}

TEST_F(BattleScreenFeedbackTest, TheSpeedSliderShowsTheGameSpeed) {
  eng::GameObject* sliderObject = eng::GameObject::Find("SpeedSlider");
  eng::GameObject* valueObject = eng::GameObject::Find("SpeedValue");
  ASSERT_NE(sliderObject, nullptr);
  ASSERT_NE(valueObject, nullptr);
  auto* slider = sliderObject->GetComponent<eng::Slider>();
  auto* value = valueObject->GetComponent<eng::Text>();
  EXPECT_EQ(value->text, "×1.0");
  struct Case {
    float slider;
    const char* shown;
  };
  for (const Case& c : {Case{0.25f, "×2.5"}, Case{0.05f, "×0.5"}, Case{0.3f, "×3.0"}, Case{0.1f, "×1.0"}}) {
    SCOPED_TRACE(c.shown);
    slider->SetValue(c.slider);
    Run("frames 1\n");
    EXPECT_EQ(value->text, c.shown);
    EXPECT_EQ(eng::Driver::Dump()["timeScale"], c.slider * 10);
  }
}

}  // namespace
