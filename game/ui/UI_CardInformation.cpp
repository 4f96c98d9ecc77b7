/*
 * Turns a press on a card into the game's current selection and, once that is used, into a charge
 * and a cooldown. SelectCard writes the name, price and card to the game manager, which carries
 * them until UseCard or RestCard clears the name and card. The cover object's active state is what
 * marks the card as cooling down.
 */
#include "game/ui/UI_CardInformation.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SOData_CardData.h"
#include "game/manager/GameManager.h"
#include "game/placement/SelectHero.h"
#include "game/ui/DelayCancleObjectActivate.h"

namespace game {

void UI_CardInformation::Awake() {
  if (eng::GameObject* cover = image_CoolDowns.Get())
    image_DelayCancleObjectActivate = cover->GetComponent<DelayCancleObjectActivate>();
}

void UI_CardInformation::Start() {
  // Must come first: the cover and the price text below take the values it reads.
  InitializeCardData_Hero();
  if (DelayCancleObjectActivate* cover = image_DelayCancleObjectActivate.Get()) cover->coolDowns = coolDowns;
  if (eng::Text* text = textCoin.Get()) text->text = std::to_string(costSunValue);
}

void UI_CardInformation::InitializeCardData_Hero() {
  if (!cardData) return;
  // Without a matching record, price and cooldown keep the values they had.
  if (const CardData* record = cardData->FindFirstByName(cardName)) {
    coolDowns = record->CardCd;
    costSunValue = record->Cost_Summon;
  }
}

void UI_CardInformation::OnPointerDown() { SelectCard(); }

void UI_CardInformation::SelectCard() {
  // A press while the right button is down cancels the selection, whichever card made it.
  if (eng::Input::GetMouseButton(eng::Input::kRight)) {
    RestCard();
    return;
  }
  GameManager* gm = GameManager::Instance();
  // The price is only checked here; the sun is taken in UseCard.
  if (!gm || gm->CurrentSunValue() < costSunValue) return;
  gm->selectCardName = cardName;
  gm->costSunValue = costSunValue;
  gm->cardInformation = this;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "选择卡牌.mp3");
  if (SelectHero* preview = gm->selectHero.Get()) {
    // Re-showing an already shown preview would not run its enable hook; show it for the
    // new card directly instead.
    if (preview->gameObject().activeSelf())
      preview->ShowPlantPreview(cardName);
    else
      preview->gameObject().SetActive(true);
  }
}

void UI_CardInformation::RestCard() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->selectCardName.reset();
  gm->cardInformation = nullptr;
  if (SelectHero* preview = gm->selectHero.Get()) preview->gameObject().SetActive(false);
}

void UI_CardInformation::UseCard() {
  if (eng::GameObject* cover = image_CoolDowns.Get()) {
    cover->SetActive(true);
    if (DelayCancleObjectActivate* timer = image_DelayCancleObjectActivate.Get()) timer->coolDowns = coolDowns;
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->selectCardName.reset();
  gm->cardInformation = nullptr;
  // Charges the price stored at selection, which the lines above leave in place. The subtraction
  // is done in 64 bits so that it cannot overflow before ClampSun sees it.
  gm->SetCurrentSunValue(GameManager::ClampSun(static_cast<int64_t>(gm->CurrentSunValue()) - gm->costSunValue));
}

bool UI_CardInformation::IsCoolingDown() const {
  eng::GameObject* cover = image_CoolDowns.Get();
  return cover && cover->activeSelf();
}

float UI_CardInformation::CoolDownLeft() const {
  if (!IsCoolingDown()) return 0;
  DelayCancleObjectActivate* timer = image_DelayCancleObjectActivate.Get();
  // A fill of 0.25 on an 8-second cooldown gives 2 seconds.
  if (timer && timer->image_CoolDowns) return timer->image_CoolDowns->fillAmount() * timer->coolDowns;
  // With no image to read, the timer's own count is used; it may have run past the duration, hence
  // the floor at 0.
  if (timer) return std::max(0.f, timer->coolDowns - timer->currentCoolDowns);
  return 0;
}

}  // namespace game
