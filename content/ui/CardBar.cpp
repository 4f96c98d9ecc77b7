// The card bar across the top of the battle screen: the sun counter ("UISun", where collected
// suns fly), the cards listed in the settings, and the removal tool's button.
#include <string>

#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "content/placement/PlacementArt.h"
#include "content/ui/CardTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "game/placement/RemoveHero.h"
#include "game/ui/UIController_CardGround.h"

namespace content {
namespace {

// The removal tool's button: pressing it picks the tool up; the release that follows, over a
// hero, removes that hero (like dragging a card).
class RemovalToolButton : public eng::Component {
 public:
  void OnPointerDown() override {
    game::GameManager* gm = game::GameManager::Instance();
    if (gm && gm->removeHero && !gm->selectCardName) gm->removeHero->gameObject().SetActive(true);
  }
};

const eng::Sprite* BarSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/CardBar", [] {
    return eng::Shapes::RoundedRect("CardBar", 96, 96, 22, eng::Color::White(), 4, {0.95f, 0.8f, 0.45f, 1});
  });
}

ScenePart cardBar("GamePlay", "cardbar", [] {
  // The card list is scene content; every settings object of the scene gets it, including
  // the persistent one that will outlive this scene's own copy.
  std::vector<std::string> cards(kBattleCards.begin(), kBattleCards.end());
  for (eng::GameObject* g : eng::World::AllObjects())
    if (auto* settings = g->GetComponent<game::DataManager>()) settings->selectCard = cards;

  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("Canvas_BUTTON", eng::RenderMode::ScreenSpaceCamera, 10, nullptr, "UI");
  // The bar ends short of the pause button in the top-right corner.
  eng::Transform& ui = canvas->transform();
  const float barWidth = 158 + kCardSpacing * static_cast<float>(kBattleCards.size()) + 124;
  eng::Image* bar = eng::UIFactory::CreateImage(&ui, "CardBar", {{0, 1}, {8, -6}, {barWidth, 164}},
                                                {0.2f, 0.13f, 0.07f, 0.88f}, BarSprite());
  bar->type = eng::Image::Type::Sliced;
  bar->SetSliceBorder(26);
  bar->raycastTarget = true;  // presses on the bar's gaps do not reach the field below

  eng::Image* counter = eng::UIFactory::CreateImage(&bar->transform(), "SunCounter", {{0, 1}, {12, -10}, {136, 148}},
                                                    {0.1f, 0.07f, 0.04f, 0.75f}, BarSprite());
  counter->type = eng::Image::Type::Sliced;
  counter->SetSliceBorder(20);
  eng::Image* sunIcon = eng::UIFactory::CreateImage(&counter->transform(), "SunIcon", {{0.5f, 1}, {0, -4}, {100, 100}},
                                                    eng::Color::White(), SunSprite());
  // Suns fly to the element's pivot, so the tagged target is a point at the icon's centre.
  eng::GameObject* target =
      &eng::UIFactory::CreateElement(&sunIcon->transform(), "SunTarget", {{0.5f, 0.5f}, {0, 0}, {10, 10}})
           ->gameObject();
  target->tag = "UISun";
  eng::Text* sunValue = eng::UIFactory::CreateText(&counter->transform(), "SunValue", {{0.5f, 0}, {0, 6}, {130, 42}},
                                                   "0", 36, {1, 0.95f, 0.75f, 1});
  sunValue->bold = true;
  sunValue->shadowColor = {0, 0, 0, 0.6f};

  eng::GameObject* group =
      &eng::UIFactory::CreateElement(
           &bar->transform(), "CardGroup",
           {{0, 1}, {158, -9}, {kCardSpacing * static_cast<float>(kBattleCards.size()), kCardHeight}})
           ->gameObject();

  eng::GameObject* tool =
      &eng::UIFactory::CreateElement(&bar->transform(), "RemoveHeroButton", {{1, 1}, {-12, -10}, {106, 148}})
           ->gameObject();
  auto* toolBack = tool->AddComponent<eng::Image>();
  toolBack->sprite = BarSprite();
  toolBack->type = eng::Image::Type::Sliced;
  toolBack->SetSliceBorder(20);
  toolBack->color = {0.1f, 0.07f, 0.04f, 0.75f};
  eng::UIFactory::CreateImage(&tool->transform(), "Shovel", {{0.5f, 0.5f}, {0, 8}, {84, 84}}, eng::Color::White(),
                              ShovelSprite());
  eng::UIFactory::CreateText(&tool->transform(), "Label", {{0.5f, 0}, {0, 4}, {100, 34}}, "铲除", 26,
                             {1, 0.95f, 0.8f, 1});
  tool->AddComponent<RemovalToolButton>();

  eng::GameObject* controllerObject = eng::GameObject::Create("UIController_CardGround");
  auto* controller = controllerObject->AddComponent<game::UIController_CardGround>();
  controller->cardGroup = group;
  controller->text_SunValue = sunValue;
  controller->cardSpacing = kCardSpacing;
});

}  // namespace
}  // namespace content
