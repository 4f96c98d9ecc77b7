// The card bar across the top of the battle screen: the sun counter ("UISun", where collected
// suns fly), the cards listed in the settings, the removal tool's button and the cards'
// tooltip.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "content/foundation/Palette.h"
#include "content/placement/PlacementArt.h"
#include "content/ui/CardTemplates.h"
#include "engine/core/Embedded.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CsvReader.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "game/placement/RemoveHero.h"
#include "game/ui/UIController_CardGround.h"
#include "game/ui/UI_CardTooltip.h"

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

// The tooltips' names and roles: content/ui/CardTips.csv, Name, Title, Role after two header
// lines. A faulty line stops the import (logged with its line and column); the cards before
// it keep their tips and the others fall back to their key.
std::map<std::string, game::CardTip, std::less<>> LoadCardTips() {
  struct Row {
    std::string name;
    game::CardTip tip;
  };
  std::vector<Row> rows;
  std::map<std::string, game::CardTip, std::less<>> tips;
  std::optional<std::string_view> text = eng::Embedded::Find("ui/CardTips.csv");
  if (!text) {
    eng::Log::Error("Card tips: the table ui/CardTips.csv is missing; tooltips show names only");
    return tips;
  }
  if (auto fault = game::ReadCsvRecords("card tips", *text, 2, rows, [](game::CsvReader& r, Row& row) {
        row.name = r.Text(0, "Name");
        row.tip.title = r.Text(1, "Title");
        row.tip.role = r.Text(2, "Role");
      }))
    game::LogCsvFault(*fault, rows.size());
  for (Row& row : rows) tips[row.name] = std::move(row.tip);
  for (std::string_view key : kBattleCards)
    if (!tips.count(key)) eng::Log::Warning("Card tips: no row for " + std::string(key));
  return tips;
}

const eng::Sprite* TipSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/CardTip", [] {
    return eng::Shapes::RoundedRect("CardTip", 64, 64, 16, eng::Color::White(), 3, {0.95f, 0.8f, 0.45f, 1});
  });
}

// The tooltip panel, drawn over the cards; UI_CardTooltip places it under the card.
void BuildTooltip(eng::Transform& ui, eng::GameObject& owner) {
  eng::Image* back = eng::UIFactory::CreateImage(&ui, "CardTooltip", {{0, 1}, {0, 0}, {300, 132}},
                                                 {0.16f, 0.1f, 0.06f, 0.96f}, TipSprite());
  back->type = eng::Image::Type::Sliced;
  back->SetSliceBorder(16);
  eng::Transform& t = back->transform();
  auto* tooltip = owner.AddComponent<game::UI_CardTooltip>();
  tooltip->panel = back->rectTransform();
  tooltip->text_Name = eng::UIFactory::CreateText(&t, "TipName", {{0, 1}, {16, -8}, {268, 36}}, "", 28,
                                                  {1, 0.86f, 0.5f, 1}, eng::TextAnchor::MiddleLeft);
  tooltip->text_Name->bold = true;
  tooltip->text_Role = eng::UIFactory::CreateText(&t, "TipRole", {{0, 1}, {16, -46}, {268, 40}}, "", 20,
                                                  palette::kCream, eng::TextAnchor::MiddleLeft);
  tooltip->text_Price = eng::UIFactory::CreateText(&t, "TipPrice", {{0, 0}, {16, 10}, {130, 32}}, "", 22,
                                                   {1, 0.9f, 0.4f, 1}, eng::TextAnchor::MiddleLeft);
  tooltip->text_CoolDown = eng::UIFactory::CreateText(&t, "TipCoolDown", {{1, 0}, {-16, 10}, {130, 32}}, "", 22,
                                                      {0.75f, 0.85f, 1, 1}, eng::TextAnchor::MiddleRight);
  tooltip->tips = LoadCardTips();
  back->gameObject().SetActive(false);
}

const eng::Sprite* BarSprite() {
  return eng::Resources::LoadOrAddSprite("Sprites/Placement/CardBar", [] {
    return eng::Shapes::RoundedRect("CardBar", 96, 96, 22, eng::Color::White(), 4, {0.95f, 0.8f, 0.45f, 1});
  });
}

ScenePart cardBar("GamePlay", "cardbar", [] {
  // The card list is scene content; every settings object of the scene gets it, including
  // the persistent one that will outlive this scene's own copy.
  std::vector<std::string> cards(kBattleCards.begin(), kBattleCards.end());
  for (eng::GameObject* g : eng::World::Objects())
    if (auto* settings = g->GetComponent<game::DataManager>()) settings->selectCard = cards;

  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("Canvas_BUTTON", eng::RenderMode::ScreenSpaceCamera, 10, nullptr, "UI");
  // The bar ends short of the pause button in the top-right corner.
  eng::Transform& ui = canvas->transform();
  const float barWidth = 140 + kCardSpacing * static_cast<float>(kBattleCards.size()) + 110;
  eng::Image* bar = eng::UIFactory::CreateImage(&ui, "CardBar", {{0, 1}, {8, -6}, {barWidth, kCardBarBottom - 6}},
                                                {0.2f, 0.13f, 0.07f, 0.88f}, BarSprite());
  bar->type = eng::Image::Type::Sliced;
  bar->SetSliceBorder(26);
  bar->raycastTarget = true;  // presses on the bar's gaps do not reach the field below

  eng::Image* counter =
      eng::UIFactory::CreateImage(&bar->transform(), "SunCounter", {{0, 1}, {10, -9}, {122, kCardHeight}},
                                  {0.1f, 0.07f, 0.04f, 0.75f}, BarSprite());
  counter->type = eng::Image::Type::Sliced;
  counter->SetSliceBorder(20);
  eng::Image* sunIcon = eng::UIFactory::CreateImage(&counter->transform(), "SunIcon", {{0.5f, 1}, {0, -2}, {82, 82}},
                                                    eng::Color::White(), SunSprite());
  // Suns fly to the element's pivot, so the tagged target is a point at the icon's centre.
  eng::GameObject* target =
      &eng::UIFactory::CreateElement(&sunIcon->transform(), "SunTarget", {{0.5f, 0.5f}, {0, 0}, {10, 10}})
           ->gameObject();
  target->tag = "UISun";
  eng::Text* sunValue = eng::UIFactory::CreateText(&counter->transform(), "SunValue", {{0.5f, 0}, {0, 2}, {118, 40}},
                                                   "0", 34, {1, 0.95f, 0.75f, 1});
  sunValue->bold = true;
  sunValue->shadowColor = {0, 0, 0, 0.6f};

  eng::GameObject* group =
      &eng::UIFactory::CreateElement(
           &bar->transform(), "CardGroup",
           {{0, 1}, {140, -9}, {kCardSpacing * static_cast<float>(kBattleCards.size()), kCardHeight}})
           ->gameObject();

  eng::GameObject* tool =
      &eng::UIFactory::CreateElement(&bar->transform(), "RemoveHeroButton", {{1, 1}, {-10, -9}, {96, kCardHeight}})
           ->gameObject();
  auto* toolBack = tool->AddComponent<eng::Image>();
  toolBack->sprite = BarSprite();
  toolBack->type = eng::Image::Type::Sliced;
  toolBack->SetSliceBorder(20);
  toolBack->color = {0.1f, 0.07f, 0.04f, 0.75f};
  eng::UIFactory::CreateImage(&tool->transform(), "Shovel", {{0.5f, 0.5f}, {0, 10}, {72, 72}}, eng::Color::White(),
                              ShovelSprite());
  eng::UIFactory::CreateText(&tool->transform(), "Label", {{0.5f, 0}, {0, 3}, {90, 32}}, "铲除", 24,
                             {1, 0.95f, 0.8f, 1});
  tool->AddComponent<RemovalToolButton>();

  eng::GameObject* controllerObject = eng::GameObject::Create("UIController_CardGround");
  auto* controller = controllerObject->AddComponent<game::UIController_CardGround>();
  controller->cardGroup = group;
  controller->text_SunValue = sunValue;
  controller->cardSpacing = kCardSpacing;
  BuildTooltip(ui, *controllerObject);
});

}  // namespace
}  // namespace content
