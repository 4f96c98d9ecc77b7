// Card templates of the card bar: frame, picture, price and the cooldown cover that lies over
// the card while it cools down (it takes the presses then, so the card cannot be selected).
#include "content/ui/CardTemplates.h"

#include <string>

#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "content/hero/HeldWeapons.h"
#include "content/placement/PlacementArt.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameTables.h"
#include "game/manager/GameManager.h"
#include "game/ui/DelayCancleObjectActivate.h"
#include "game/ui/UI_CardInformation.h"

namespace content {
namespace {

// Greys the picture while the wallet cannot pay for the card, so the player sees at a glance
// what can be bought.
class CardAffordTint : public eng::Component {
 public:
  eng::Ref<game::UI_CardInformation> card;
  eng::Ref<eng::Image> picture;
  void Update() override {
    game::GameManager* gm = game::GameManager::Instance();
    game::UI_CardInformation* info = card.Get();
    eng::Image* image = picture.Get();
    if (!gm || !info || !image) return;
    bool affordable = gm->CurrentSunValue() >= info->costSunValue;
    image->color = affordable ? eng::Color::White() : eng::Color{0.45f, 0.45f, 0.48f, 1};
  }
};

bool IsWeaponCard(const std::string& key) { return key.rfind("WeaponCard_", 0) == 0; }

const eng::Sprite* PictureFor(const std::string& key) {
  if (IsWeaponCard(key)) return WeaponCardSprite(key);
  if (const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/Card/" + key)) return s;
  return MissingPictureSprite();
}

void BuildCard(eng::GameObject& root, const std::string& key) {
  root.name = key;
  bool weapon = IsWeaponCard(key);
  auto* rect = root.AddComponent<eng::RectTransform>();
  rect->Place({0, 1}, {0, 0}, {kCardWidth, kCardHeight});
  auto* frame = root.AddComponent<eng::Image>();
  frame->sprite = CardFrameSprite(weapon);
  frame->raycastTarget = true;  // the card's press area

  eng::Image* picture = eng::UIFactory::CreateImage(&root.transform(), "Picture",
                                                    {{0.5f, 1}, {0, -5}, {weapon ? 70.f : 76.f, weapon ? 70.f : 88.f}},
                                                    eng::Color::White(), PictureFor(key));
  picture->preserveAspect = true;
  eng::Image* coin = eng::UIFactory::CreateImage(&root.transform(), "Coin", {{0, 0}, {6, 5}, {22, 22}},
                                                 eng::Color::White(), CoinSprite());
  (void)coin;
  eng::Text* price = eng::UIFactory::CreateText(&root.transform(), "Price", {{1, 0}, {-6, 2}, {60, 28}}, "0", 23,
                                                {0.14f, 0.09f, 0.03f, 1});
  price->alignment = eng::TextAnchor::MiddleRight;
  price->bold = true;

  // The cover starts hidden; a use shows it full and it drains like a clock.
  eng::Image* cover =
      eng::UIFactory::CreateImage(&root.transform(), "CoolDown", {{0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}},
                                  {0.05f, 0.05f, 0.08f, 0.62f}, CardFrameSprite(weapon));
  cover->type = eng::Image::Type::Filled;
  cover->fillMethod = eng::Image::FillMethod::Radial360;
  cover->fillOrigin = eng::Image::Origin::Top;
  cover->raycastTarget = true;
  auto* timer = cover->gameObject().AddComponent<game::DelayCancleObjectActivate>();
  timer->isUI = true;
  cover->gameObject().SetActive(false);

  auto* info = root.AddComponent<game::UI_CardInformation>();
  info->cardData = &game::GameTables::Get().cardData;
  info->cardName = key;
  info->image_CoolDowns = &cover->gameObject();
  info->textCoin = price;

  auto* tint = root.AddComponent<CardAffordTint>();
  tint->card = info;
  tint->picture = picture;
}

Registrar cards("cards", [] {
  for (std::string_view k : kBattleCards) {
    std::string key(k);
    // A weapon card's drag preview: the weapon it puts in a hero's hand.
    if (IsWeaponCard(key))
      if (auto preview = PaintWeaponPreview(key)) eng::Resources::AddSprite("Sprites/Card/" + key, preview);
    eng::Resources::AddPrefab("Prefabs/UI/Card/" + key, [key](eng::GameObject& root) { BuildCard(root, key); });
  }
});

}  // namespace
}  // namespace content
