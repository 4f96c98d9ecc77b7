/*
 * Exercises the panel that opens on a placed hero and offers a skill, an attribute level and
 * removal. A test builds a hero, opens its panel, sets the sun in the game manager, and then fires
 * a button's listeners or calls the purchase method directly. Purchases change three things that
 * are checked together: the hero's level flags, the sun, and the look of the panel. Further tests
 * cover closing by an outside press, placement below the card bar, and greying by price.
 */
#include <gtest/gtest.h>

#include "HeroTestKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/hero/HeroLevelUp.h"

namespace herotest {
namespace {

class HeroLevelUpTest : public HeroFixture {
 protected:
  // The panel sits on the hero's child named Canvas and can be reached while hidden. The result of
  // Find is used unchecked, so the hero must come from a template with that child.
  static game::HeroLevelUp& Panel(game::Controller_Hero* hero) {
    return *hero->gameObject().transform().Find("Canvas")->gameObject().GetComponent<game::HeroLevelUp>();
  }
  // Opens the panel and lets its first showing run.
  game::HeroLevelUp& Open(game::Controller_Hero* hero) {
    game::HeroLevelUp& panel = Panel(hero);
    panel.Show();
    Frames(1);
    return panel;
  }
};

TEST_F(HeroLevelUpTest, PricesComeFromTheHerosCard) {
  struct Case {
    const char* key;
    const char* skill;
    const char* attribute;
  };
  for (const Case& c : {Case{kShooter, "200", "150"}, Case{kWall, "100", "75"}, Case{kHoming, "125", "150"}}) {
    SCOPED_TRACE(c.key);
    game::Controller_Hero* hero = Hero(c.key, {-2, 0});
    EXPECT_EQ(Panel(hero)._cost_获取技能->text, c.skill);
    EXPECT_EQ(Panel(hero)._cost_升级属性->text, c.attribute);
    // A newly built hero starts with its panel closed, though the prices are already filled in.
    EXPECT_FALSE(Panel(hero).IsShown());
  }
}

TEST_F(HeroLevelUpTest, EachPurchaseNeedsItsPriceAndHappensOnce) {
  game::Controller_Hero* hero = Hero(kShooter, {-2, 0});
  Frames(1);
  game::HeroLevelUp& panel = Open(hero);
  // One sun short of the price of 150: nothing is charged, and the panel stays open for another
  // choice.
  gm->SetCurrentSunValue(149);
  panel._button_升级属性->onClick.Invoke();
  EXPECT_FALSE(hero->IsLevel_Attribute);
  EXPECT_EQ(gm->currentSunValue, 149);
  EXPECT_TRUE(panel.IsShown());

  gm->SetCurrentSunValue(150);  // exactly the price
  panel._button_升级属性->onClick.Invoke();
  EXPECT_TRUE(hero->IsLevel_Attribute);
  EXPECT_EQ(gm->currentSunValue, 0);
  EXPECT_TRUE(panel._imageCom_升级属性->gameObject().activeSelf());
  EXPECT_FALSE(panel._button_升级属性->interactable);
  EXPECT_FALSE(panel.IsShown()) << "a purchase closes the panel";

  gm->SetCurrentSunValue(1000);
  Open(hero);
  // Calls the method itself, past the greyed button, so the method has to refuse a second purchase
  // on its own. With 1000 sun the price cannot be the reason for the refusal.
  panel.LevelUpAttribute();
  EXPECT_EQ(gm->currentSunValue, 1000) << "the level is bought only once";
}

TEST_F(HeroLevelUpTest, BuyingTheSkillSkipsItsFirstCooldown) {
  game::Controller_Hero* hero = Hero(kShooter, {-2, 0});
  Frames(1);
  game::HeroSkillEvent& skill = *hero->HeroSkillEvent;
  ASSERT_FLOAT_EQ(skill.skillCD, 25);
  gm->SetCurrentSunValue(200);
  Open(hero)._button_获取技能->onClick.Invoke();
  EXPECT_TRUE(hero->IsLevel_Skill);
  EXPECT_EQ(gm->currentSunValue, 0);
  // The counter is pushed to 99, far beyond the cooldown of 25, so the next frame finds the
  // cooldown over. The skill then goes to detection and the counter returns to 0.
  EXPECT_FLOAT_EQ(skill.CurrentSkillCD, 99);
  Frames(1);
  EXPECT_EQ(skill.skillState, game::HeroSkillEvent::SkillState::InSkillDetection);
  EXPECT_FLOAT_EQ(skill.CurrentSkillCD, 0);
}

TEST_F(HeroLevelUpTest, TheCrushersPanelOnlyOffersRemoval) {
  for (const char* key : {kCrusher, kExploder}) {
    SCOPED_TRACE(key);
    Restart();
    game::Controller_Hero* hero = Hero(key, {-2, 0});
    Frames(1);
    game::HeroLevelUp& panel = Open(hero);
    // The two purchase buttons have no listeners at all for these heroes, so pressing them can do
    // nothing even with enough sun.
    EXPECT_EQ(panel._button_获取技能->onClick.listenerCount(), 0u);
    EXPECT_EQ(panel._button_升级属性->onClick.listenerCount(), 0u);
    EXPECT_EQ(panel._button_移除->onClick.listenerCount(), 1u);
    gm->SetCurrentSunValue(500);
    // The method must refuse as well, without charging, although 500 sun is at hand.
    panel.LevelUpAttribute();
    EXPECT_FALSE(hero->IsLevel_Attribute);
    EXPECT_EQ(gm->currentSunValue, 500);
  }
}

TEST_F(HeroLevelUpTest, TheSkillButtonShowsTheHerosOwnPicture) {
  game::Controller_Hero* hero = Hero(kLobber, {-2, 0});
  Frames(1);
  // The button holds a child named after the hero's key. It is inactive until the panel is shown.
  eng::Transform* picture = Panel(hero).transform().Find(std::string("Button_获取技能/") + kLobber);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->gameObject().activeSelf());
  Open(hero);
  EXPECT_TRUE(picture->gameObject().activeSelf());
}

TEST_F(HeroLevelUpTest, RemovalFreesTheCellAtOnceWithoutARefund) {
  gm->SetCurrentSunValue(321);
  game::PlacementGrid* cell = MakeCell(0, 0, {-2, 0});
  game::Controller_Hero* hero = Hero(kShooter, {-2, -0.2f}, 0, cell);
  // This reference turns false once the object is destroyed, where a plain pointer would be left
  // dangling.
  eng::Ref<eng::GameObject> body(&hero->gameObject());
  Frames(1);
  Open(hero)._button_移除->onClick.Invoke();
  // Checked before any frame is stepped: the cell is free within the click itself, while the
  // hero's object may live on until the next frame.
  EXPECT_FALSE(cell->IsPlacement);
  EXPECT_FALSE(cell->CurrentHero);
  Frames(1);
  EXPECT_FALSE(body);
  EXPECT_EQ(gm->currentSunValue, 321);
}

TEST_F(HeroLevelUpTest, APressOutsideThePanelClosesIt) {
  game::Controller_Hero* hero = Hero(kShooter, {-2, -2});
  Frames(1);
  game::HeroLevelUp& panel = Open(hero);
  // Brings the layout up to date, so that the position read next is where the panel really is.
  eng::Canvas::LayoutAll();
  eng::Vector3 centre = panel.transform().position();
  PointAt({centre.x, centre.y});
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  EXPECT_TRUE(panel.IsShown()) << "a press on the panel keeps it open";
  // The button has to come up first, otherwise the next call would only continue the old press
  // instead of starting a new one.
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  PointAt({3, 3});
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  EXPECT_FALSE(panel.IsShown());
}

// The panel opens above its hero unless it would then reach into the band at the top of the
// screen kept for the card bar; then it opens below, still clear of that band.
TEST_F(HeroLevelUpTest, APanelThatWouldReachTheCardBarOpensBelowItsHero) {
  struct Case {
    const char* what;
    float heroY;
    bool below;
  };
  const Case cases[] = {{"low on the field", -2, false}, {"near the top", 3.4f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Controller_Hero* hero = Hero(kShooter, {-2, c.heroY});
    Frames(1);
    game::HeroLevelUp& panel = Open(hero);
    // With a band of zero height the checks below would prove nothing about the card bar.
    ASSERT_GT(panel.clearTop, 0) << "the template keeps the card bar's band clear";
    EXPECT_EQ(panel.OpensBelow(), c.below);
    eng::Canvas::LayoutAll();
    eng::Rect screen = panel.GetComponent<eng::RectTransform>()->ScreenRect();
    // Screen y grows downwards from the top, so a top edge at or beyond clearTop lies clear of the
    // band.
    EXPECT_GE(screen.y, panel.clearTop);
    float panelY = panel.transform().position().y;
    EXPECT_EQ(panelY < hero->transform().position().y, c.below);
    // The next case adds its hero to the same scene, so this panel is closed first.
    panel.Hide();
    Frames(1);
  }
}

// Each purchase button follows the wallet: greyed (not interactable) while the sun cannot pay
// for it, live again as soon as it can, and greyed for good once bought.
TEST_F(HeroLevelUpTest, PurchaseButtonsAreGreyedWhileTheWalletCannotPay) {
  game::Controller_Hero* hero = Hero(kShooter, {-2, 0});  // skill 200, attribute 150
  Frames(1);
  game::HeroLevelUp& panel = Open(hero);
  struct Step {
    int sun;
    bool skill, attribute;
  };
  // Pairs on either side of each price: 149 and 150 for the attribute, 199 and 200 for the skill.
  // The last step drops from 200 to 50, to show that buttons which were live turn grey again.
  const Step steps[] = {{0, false, false},  {149, false, false}, {150, false, true},
                        {199, false, true}, {200, true, true},   {50, false, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.sun);
    gm->SetCurrentSunValue(s.sun);
    Frames(1);
    EXPECT_EQ(panel._button_获取技能->interactable, s.skill);
    EXPECT_EQ(panel._button_升级属性->interactable, s.attribute);
    // The colour drawn must agree with the flag, so a button that refuses presses also looks that
    // way.
    EXPECT_EQ(panel._button_升级属性->CurrentTint() == panel._button_升级属性->colors.disabled, !s.attribute);
  }
  gm->SetCurrentSunValue(1000);
  panel.LevelUpAttribute();
  // The purchase closed the panel, so it is opened again. 850 sun remain, enough for either price,
  // which leaves the earlier purchase as the only reason for grey.
  Open(hero);
  Frames(1);
  EXPECT_FALSE(panel._button_升级属性->interactable) << "bought: greyed however rich";
  EXPECT_TRUE(panel._button_获取技能->interactable);
  EXPECT_TRUE(panel._button_移除->interactable);
}

}  // namespace
}  // namespace herotest
