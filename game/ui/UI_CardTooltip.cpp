#include "game/ui/UI_CardTooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_CardInformation.h"

namespace game {

void UI_CardTooltip::Start() { Hide(); }

bool UI_CardTooltip::IsShown() const {
  eng::RectTransform* p = panel.Get();
  return p && p->gameObject().activeSelf();
}

UI_CardInformation* UI_CardTooltip::CardAt(eng::GameObject* uiTarget) {
  // The target may be a part of the card (its cooldown cover); the card is up the tree.
  for (eng::Transform* t = uiTarget ? &uiTarget->transform() : nullptr; t; t = t->parent())
    if (auto* info = t->gameObject().GetComponent<UI_CardInformation>()) return info;
  return nullptr;
}

void UI_CardTooltip::Update() {
  UI_CardInformation* under = CardAt(eng::EventSystem::hovered());
  // While a press made elsewhere is held (a card being dragged) the cards passed over are
  // not asked about; a finger held on the card itself is.
  if (eng::Input::GetMouseButton(eng::Input::kLeft) && CardAt(eng::EventSystem::pressed()) != under) under = nullptr;
  if (under != card.Get()) {
    card = under;
    rested = 0;
    Hide();
  }
  if (!under) return;
  rested += eng::Time::unscaledDeltaTime;
  if (rested >= delay) Show(*under);
}

std::string UI_CardTooltip::TitleFor(std::string_view key) const {
  if (auto it = tips.find(key); it != tips.end() && !it->second.title.empty()) return it->second.title;
  std::string name(key);
  for (std::string_view prefix : {"HeroCard_", "WeaponCard_"})
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::string UI_CardTooltip::SecondsLabel(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  char buffer[32];
  float tenths = std::round(seconds * 10) / 10;
  if (tenths == std::floor(tenths))
    std::snprintf(buffer, sizeof buffer, "%.0f", tenths);
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", tenths);
  return std::string(buffer) + "秒";
}

void UI_CardTooltip::Show(UI_CardInformation& info) {
  eng::RectTransform* p = panel.Get();
  if (!p) return;
  bool wasShown = p->gameObject().activeSelf();
  if (eng::Text* t = text_Name.Get()) t->text = TitleFor(info.cardName);
  if (eng::Text* t = text_Role.Get()) {
    auto it = tips.find(info.cardName);
    t->text = it != tips.end() ? it->second.role : "";
  }
  if (eng::Text* t = text_Price.Get()) t->text = "价格 " + std::to_string(info.costSunValue);
  if (eng::Text* t = text_CoolDown.Get()) t->text = "冷却 " + SecondsLabel(info.coolDowns);
  if (wasShown) return;
  p->gameObject().SetActive(true);
  // Below the card, centred on it and kept on the screen.
  auto* cardRect = info.GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = p->canvas();
  if (!cardRect || !canvas) return;
  canvas->Layout();
  eng::Rect c = cardRect->canvasRect();
  eng::Vector2 size = p->sizeDelta;
  eng::Vector2 canvasSize = canvas->size();
  float left = std::clamp(c.x + c.width / 2 - size.x / 2, gap, std::max(gap, canvasSize.x - size.x - gap));
  float top = c.y - gap;  // canvas units run up from the bottom
  p->SetAnchors({0, 0}, {0, 0});
  p->SetPivot({0, 1});
  p->SetAnchoredPosition({left, top});
  canvas->Layout();
}

void UI_CardTooltip::Hide() {
  if (eng::RectTransform* p = panel.Get()) p->gameObject().SetActive(false);
}

}  // namespace game
