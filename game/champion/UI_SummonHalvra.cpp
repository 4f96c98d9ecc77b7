/*
 * Collects energy from enemy deaths and decides from it when the placement cursor may open. The
 * listener is tied to OnEnable and OnDisable, so a disabled meter misses deaths. SelectCard reads
 * the stored energy to choose the form, and IsHalvraInGame blocks both gathering from deaths and
 * selecting.
 */
#include "game/champion/UI_SummonHalvra.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/champion/UI_SelectHalvra.h"

namespace game {

void UI_SummonHalvra::Start() {
  HalvraSummonEnergy = 0;
  if (eng::Image* image = _image.Get()) image->SetFillAmount(0);
}

void UI_SummonHalvra::OnEnable() {
  if (eventChannel_EnemyDied) eventChannel_EnemyDied->AddListener(this, &UI_SummonHalvra::OnEnemyDied);
}

void UI_SummonHalvra::OnDisable() {
  if (eventChannel_EnemyDied) eventChannel_EnemyDied->RemoveListener(this, &UI_SummonHalvra::OnEnemyDied);
}

void UI_SummonHalvra::OnEnemyDied(std::string /*enemyKey*/, float summonEnergy) {
  if (!IsHalvraInGame) UpdateHalvraImageFill(summonEnergy);
}

void UI_SummonHalvra::UpdateHalvraImageFill(float addEnergy) {
  // With 190 stored, a gain of 25 is capped at 200 and fills the image; 150 fills 0.75 of it.
  HalvraSummonEnergy = std::min(HalvraSummonEnergy + addEnergy, kMaxEnergy);
  // The image clamps the share itself, so a meter below 0 shows empty.
  if (eng::Image* image = _image.Get()) image->SetFillAmount(HalvraSummonEnergy / kMaxEnergy);
}

void UI_SummonHalvra::SelectCard() {
  // At 99 nothing opens; from 100 to just under 200 form 1 is set, at 200 form 2.
  if (IsHalvraInGame || HalvraSummonEnergy < kFormOneEnergy) return;
  eng::GameObject* cursor = _selectHalvra.Get();
  if (!cursor) return;
  cursor->SetActive(true);
  if (auto* select = cursor->GetComponent<UI_SelectHalvra>()) {
    if (HalvraSummonEnergy < kMaxEnergy)
      select->IsFristState = true;
    else
      select->IsSecondState = true;
  }
}

void UI_SummonHalvra::UseCard() { IsHalvraInGame = true; }

}  // namespace game
