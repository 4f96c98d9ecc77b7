// Esc closes what the player opened last before it pauses the battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/champion/UI_SelectHalvra.h"
#include "game/ui/TransientUI.h"
#include "support/BattleFixture.h"
#include "support/EngineFixture.h"

namespace {

// The list of open pop-ups is static and outlives a test, so it is emptied on both sides of each
// one.
class TransientUITest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::TransientUI::Reset();
  }
  void TearDown() override {
    // The callbacks registered by the tests capture the fixture, so they must be dropped before it
    // goes away.
    game::TransientUI::Reset();
    EngineFixture::TearDown();
  }
  // Gives each owner an object of its own, so that one can be destroyed without touching the
  // others.
  eng::Component* Owner(const std::string& name) {
    return eng::GameObject::Create(name)->AddComponent<eng::Component>();
  }
  // Labels written by the closing callbacks, in the order in which they ran.
  std::vector<std::string> closed;
};

TEST_F(TransientUITest, TheNewestStillOpenClosesFirstAndGoneOwnersAreSkipped) {
  eng::Component* panel = Owner("panel");
  eng::Component* cursor = Owner("cursor");
  eng::Component* gone = Owner("gone");
  game::TransientUI::Opened(panel, [this] { closed.push_back("panel"); });
  game::TransientUI::Opened(cursor, [this] { closed.push_back("cursor"); });
  game::TransientUI::Opened(gone, [this] { closed.push_back("gone"); });
  // The owner goes without reporting itself closed; the frame lets the destruction finish.
  eng::Object::Destroy(&gone->gameObject());
  Frames(1);
  // Opened again: the panel is now the newest.
  game::TransientUI::Opened(panel, [this] { closed.push_back("panel again"); });
  // Opening the panel again replaced its entry and moved it to the front. Had the old one stayed,
  // there would be three pop-ups to close and \"panel\" would be recorded as well.
  EXPECT_TRUE(game::TransientUI::CloseNewest());
  EXPECT_TRUE(game::TransientUI::CloseNewest());
  // The destroyed owner neither counts as closed nor has its callback run.
  EXPECT_FALSE(game::TransientUI::CloseNewest());
  EXPECT_EQ(closed, (std::vector<std::string>{"panel again", "cursor"}));
}

TEST_F(TransientUITest, APopUpThatClosedByItselfIsNotClosedAgain) {
  eng::Component* panel = Owner("panel");
  game::TransientUI::Opened(panel, [this] { closed.push_back("panel"); });
  EXPECT_TRUE(game::TransientUI::AnyOpen());
  // Only takes the entry off the list. The callback is for closing from outside and must not run
  // here, as the empty record below shows.
  game::TransientUI::Closed(panel);
  EXPECT_FALSE(game::TransientUI::AnyOpen());
  EXPECT_FALSE(game::TransientUI::CloseNewest());
  EXPECT_TRUE(closed.empty());
}

TEST_F(TransientUITest, TheChampionsCursorIsOneOfThem) {
  auto* cursor = eng::GameObject::Create("UI_SelectHalvra")->AddComponent<game::UI_SelectHalvra>();
  cursor->IsFristState = true;
  // The test makes no Opened call: the cursor puts itself on the list.
  EXPECT_TRUE(game::TransientUI::AnyOpen());
  EXPECT_TRUE(game::TransientUI::CloseNewest());
  EXPECT_FALSE(cursor->gameObject().activeSelf());
  EXPECT_FALSE(cursor->IsFristState);
  // Shown again and put away by a release outside the field, it is no longer open.
  cursor->gameObject().SetActive(true);
  EXPECT_TRUE(game::TransientUI::AnyOpen());
  // Hiding the object is enough to take it off the list, whoever hides it.
  cursor->gameObject().SetActive(false);
  EXPECT_FALSE(game::TransientUI::AnyOpen());
}

// In the battle: Esc first closes an open level-up panel, and only the next Esc pauses.
class EscapeInBattleTest : public testsupport::BattleFixture {};

TEST_F(EscapeInBattleTest, EscClosesTheLevelUpPanelBeforeItPauses) {
  Run("scene GamePlay\nframes 2\nhero HeroCard_Drossel_Ismere 2 1\nframes 2");
  nlohmann::json hero = eng::Driver::Dump()["heroes"][0];
  // The position is read from the game instead of being worked out from the cell, so the click
  // follows the hero if the field's layout changes.
  float x = hero["x"], y = hero["y"];
  // The pointer moves, presses and releases with a frame between the steps, so that the game sees
  // each change of input separately.
  Run("pointer " + std::to_string(x) + " " + std::to_string(y + 0.2f) +
      "\nframes 1\npress\nframes 1\nrelease\nframes 2");
  ASSERT_NE(eng::GameObject::Find("Button_升级属性"), nullptr) << "the panel opened";
  Run("key escape\nframes 2");
  EXPECT_EQ(eng::GameObject::Find("Button_升级属性"), nullptr) << "Esc closed the panel";
  // Dump gives a snapshot, so it is taken anew after each key press.
  EXPECT_FALSE(eng::Driver::Dump()["ui"]["paused"].get<bool>());
  Run("key escape\nframes 2");
  EXPECT_TRUE(eng::Driver::Dump()["ui"]["paused"].get<bool>());
  // With no pop-up open, Esc works as a switch: the second press pauses and this third one
  // resumes.
  Run("key escape\nframes 2");
  EXPECT_FALSE(eng::Driver::Dump()["ui"]["paused"].get<bool>());
}

TEST_F(EscapeInBattleTest, EscPutsTheChampionsCursorAwayAndKeepsTheMeter) {
  // The meter is filled before the click; the same 100 must still be there once the cursor has
  // been put away unused.
  Run("scene GamePlay\nframes 2\nmeter 100\nframes 1\nclick SummonButton\nframes 1");
  eng::GameObject* cursor = eng::GameObject::Find("SelectHalvra");
  ASSERT_NE(cursor, nullptr);
  ASSERT_TRUE(cursor->activeSelf()) << "the summon button opened the cursor";
  Run("key escape\nframes 2");
  // The pointer from before Esc can still be read because the cursor is hidden, not destroyed.
  EXPECT_FALSE(cursor->activeSelf());
  nlohmann::json d = eng::Driver::Dump();
  EXPECT_FALSE(d["ui"]["paused"].get<bool>());
  EXPECT_FALSE(d["champion"]["inGame"].get<bool>());
  EXPECT_EQ(d["champion"]["energy"], 100);
}

}  // namespace
