/*
 * Checks the card bar: building it from the chosen card keys, keeping the sun counter equal to the
 * wallet, and listing its cards correctly after its children change. The fixture registers three
 * small card templates and wires a bar to a group and a label, and the first frame then loads the
 * cards. The last test applies a chain of changes to the children and compares the bar's list
 * after each with a plain search. Its steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/DataManager.h"
#include "game/ui/UIController_CardGround.h"
#include "game/ui/UI_CardInformation.h"
#include "support/PlacementScene.h"

namespace {

class UIController_CardGroundTest : public testsupport::PlacementScene {
 protected:
  void SetUp() override {
    PlacementScene::SetUp();
    for (const char* key : {"Test_A", "Test_B", "Test_C"}) {
      std::string k = key;
      // The key is captured by value because the builder runs later, when a card is made, and the
      // loop variable is gone by then.
      eng::Resources::AddPrefab("Prefabs/UI/Card/" + k, [k](eng::GameObject& root) {
        root.name = k;
        root.AddComponent<eng::RectTransform>()->Place({0, 1}, {0, 0}, {100, 140});
        root.AddComponent<game::UI_CardInformation>()->cardName = k;
      });
    }
    settings = eng::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
    // The group, the label and the spacing are assigned before the build ends, as loading the
    // cards and showing the counter depend on them.
    eng::World::BeginBuild();
    eng::GameObject* group = eng::GameObject::Create("CardGroup");
    group->AddComponent<eng::RectTransform>();
    eng::GameObject* label = eng::GameObject::Create("SunValue");
    bar = eng::GameObject::Create("UIController_CardGround")->AddComponent<game::UIController_CardGround>();
    bar->cardGroup = group;
    bar->text_SunValue = label->AddComponent<eng::Text>();
    bar->cardSpacing = 110;
    eng::World::EndBuild();
  }
  // Reads through Cards(), so the remembered list is what gets tested, not the children
  // themselves.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto* c : bar->Cards()) out.push_back(c->cardName);
    return out;
  }
  game::DataManager* settings = nullptr;
  game::UIController_CardGround* bar = nullptr;
};

TEST_F(UIController_CardGroundTest, BarFollowsTheSettingsOrderAndSkipsUnknownCards) {
  // Filled in before the first frame, which is when the bar loads. The repeated key must give a
  // second card, and the unknown one no card.
  settings->selectCard = {"Test_C", "Test_Missing", "Test_A", "Test_C"};
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Test_C", "Test_A", "Test_C"}));
  // Stops the test if nothing was logged, as the next line reads the last entry.
  ASSERT_EQ(CountLogs(eng::LogType::Warning), 1);
  EXPECT_EQ(logs.back().message, "UIController_CardGround: no card template Prefabs/UI/Card/Test_Missing");
  // Laid out side by side, one spacing apart, each card named by its key.
  std::vector<game::UI_CardInformation*> cards = bar->Cards();
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    // Positions are 0, 110 and 220: the skipped key leaves no gap between the cards.
    EXPECT_FLOAT_EQ(cards[i]->GetComponent<eng::RectTransform>()->anchoredPosition.x, 110.f * static_cast<float>(i));
    EXPECT_EQ(cards[i]->gameObject().name, cards[i]->cardName);
  }
  // A second load adds a second set after the first.
  bar->InitializeUI();
  EXPECT_EQ(Names().size(), 6u);
  // Three cards were there, so the sixth is at index 5, and 5 * 110 = 550.
  EXPECT_FLOAT_EQ(bar->Cards()[5]->GetComponent<eng::RectTransform>()->anchoredPosition.x, 550);
}

TEST_F(UIController_CardGroundTest, CounterShowsTheWallet) {
  Frames(1);
  // 200 is the wallet the scene starts with.
  EXPECT_EQ(bar->text_SunValue->text, "200");
  gm->SetCurrentSunValue(12345);
  Frames(1);
  EXPECT_EQ(bar->text_SunValue->text, "12345");
  // Written over by something else, the counter shows the wallet again at the next frame.
  bar->text_SunValue->text = "--";
  Frames(1);
  EXPECT_EQ(bar->text_SunValue->text, "12345");
  gm->SetCurrentSunValue(0);
  Frames(1);
  EXPECT_EQ(bar->text_SunValue->text, "0");
}

// The bar's cards are remembered between visits: each change to the children or their cards
// is seen at the next visit, as a fresh search of the children would see it.
TEST_F(UIController_CardGroundTest, VisitsSeeEveryChangeToTheBar) {
  settings->selectCard = {"Test_A", "Test_B", "Test_C"};
  Frames(1);
  eng::Transform& group = bar->cardGroup->transform();
  // The yardstick for the bar: children in order, and the first card component on each, so a child
  // with two cards still gives one name.
  auto fresh = [&] {
    std::vector<std::string> out;
    for (eng::Transform* child : group.children())
      if (auto* card = child->gameObject().GetComponent<game::UI_CardInformation>()) out.push_back(card->cardName);
    return out;
  };
  // Set by the second step and used by the third.
  eng::GameObject* plain = nullptr;
  // One change to the bar and the names expected after it. The changes act on this test's own
  // variables, so they have to run before it returns.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> names;
  };
  const Step steps[] = {
      {"as loaded", [] {}, {"Test_A", "Test_B", "Test_C"}},
      {"a child without a card",
       [&] { plain = eng::GameObject::Create("Plain", &group); },
       {"Test_A", "Test_B", "Test_C"}},
      {"that child given a card",
       [&] { plain->AddComponent<game::UI_CardInformation>()->cardName = "Test_D"; },
       {"Test_A", "Test_B", "Test_C", "Test_D"}},
      {"a card destroyed, its object kept",
       [&] { eng::Object::Destroy(group.children()[1]->gameObject().GetComponent<game::UI_CardInformation>()); },
       {"Test_A", "Test_C", "Test_D"}},
      {"a second card on a child after its first",
       [&] { group.children()[0]->gameObject().AddComponent<game::UI_CardInformation>()->cardName = "Test_E"; },
       {"Test_A", "Test_C", "Test_D"}},
      {"the first of those destroyed: the second stands in",
       [&] { eng::Object::Destroy(group.children()[0]->gameObject().GetComponent<game::UI_CardInformation>()); },
       {"Test_E", "Test_C", "Test_D"}},
      {"the first child moved to the end",
       [&] {
         // Held in a variable because the child leaves the list with the next call. Detaching it
         // first and attaching it again puts it behind the others.
         eng::Transform* first = group.children()[0];
         first->SetParent(nullptr);
         first->SetParent(&group);
       },
       {"Test_C", "Test_D", "Test_E"}},
      {"a child taken out of the bar", [&] { group.children()[1]->SetParent(nullptr); }, {"Test_D", "Test_E"}},
      {"a whole card destroyed, and frames run",
       [&] {
         // Index 1 is Test_D. The child that lost its Test_B card earlier is still in the group,
         // at index 0, and gives no name.
         eng::Object::Destroy(&group.children()[1]->gameObject());
         Frames(1);
       },
       {"Test_E"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Apart from the last step no frame runs before the visit, so the bar must notice the change
    // at once and not at its next update.
    step.change();
    // Checked first to show that the step did what it describes; if only the next line fails, the
    // remembered list is out of date.
    EXPECT_EQ(fresh(), step.names);
    EXPECT_EQ(Names(), step.names);
  }
}

}  // namespace
