/*
 * Fills the bar with a card for each name in the settings and keeps the sun text in step with the
 * game manager. Start and InitializeUI share one loader, which adds cards and removes none. The
 * cards are read back from the container's children on demand.
 */
#include "game/ui/UIController_CardGround.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/DataManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/UI_CardInformation.h"

namespace game {

void UIController_CardGround::Start() { LoadCardGroud(); }

void UIController_CardGround::InitializeUI() { LoadCardGroud(); }

void UIController_CardGround::LoadCardGroud() {
  DataManager* settings = DataManager::Instance();
  eng::GameObject* group = cardGroup.Get();
  if (!settings || !group) {
    eng::Log::Warning("UIController_CardGround: no settings or no card group; the card bar stays empty");
    return;
  }
  for (const std::string& name : settings->selectCard) {
    const eng::Prefab* prefab = eng::Resources::LoadPrefab("Prefabs/UI/Card/" + name);
    if (!prefab) {
      // A listed card without a template is a content fault; the bar goes on without it.
      eng::Log::Warning("UIController_CardGround: no card template Prefabs/UI/Card/" + name);
      continue;
    }
    // Counted before this card is added, so a skipped name leaves no gap and a second load
    // continues after the first. With cardSpacing 80, the third card has index 2 and is shifted by
    // 160.
    int index = static_cast<int>(Cards().size());
    eng::GameObject* card = eng::Instantiate(*prefab, group->transform().position(), 0, &group->transform());
    if (cardSpacing > 0)
      if (eng::RectTransform* rect = card->GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition(
            {rect->anchoredPosition.x + cardSpacing * static_cast<float>(index), rect->anchoredPosition.y});
  }
}

std::vector<UI_CardInformation*> UIController_CardGround::Cards() const {
  std::vector<UI_CardInformation*> out;
  // These plain pointers do not keep the cards alive, so the list should not be held on to.
  VisitCards([&](UI_CardInformation& card) { out.push_back(&card); });
  return out;
}

void UIController_CardGround::Update() {
  eng::Text* text = text_SunValue.Get();
  GameManager* gm = text ? GameManager::Instance() : nullptr;
  if (!gm) return;
  // Written only when it differs: the wallet changes far less often than once a frame.
  char digits[16];
  // to_chars writes no terminating zero, so the end it returns gives the length. Comparing a view
  // of the local buffer avoids building a string on frames without a change.
  const char* end = std::to_chars(digits, digits + sizeof digits, gm->CurrentSunValue()).ptr;
  const std::string_view shown(digits, static_cast<size_t>(end - digits));
  if (text->text != shown) text->text = shown;
}

}  // namespace game
