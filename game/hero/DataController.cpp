/*
 * Keeps a hero's card record beside its live stats and applies hits to the live copy. When health
 * runs out it asks the hero's controller for Die, and the controller decides whether the change is
 * accepted.
 */
#include "game/hero/DataController.h"

#include "game/data/SOData_CardData.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/HeroKeys.h"
#include "game/hero/HeroKind.h"

namespace game {

void DataController::Awake() { myController = GetComponent<Controller_Hero>(); }

void DataController::SetData(const CardData& originalCardData) {
  OriginalCardData = originalCardData;
  CurrentCardData = originalCardData.Clone();
}

void DataController::InitializeCardData() {
  if (IsFristState)
    HeroName = std::string(HeroKeys::HalvraPhase1);
  else if (IsSecondState)
    HeroName = std::string(HeroKeys::HalvraPhase2);
  if (!cardData) return;
  for (const CardData& record : cardData->cardDatas)
    if (record.Name == HeroName) SetData(record);
}

void DataController::BeHit(float damage) {
  const HeroKind& kind = HeroKinds::Of(CurrentCardData.Name);
  // The champion's end is decided by its own controller, never by its health.
  if (kind.hitsNeverKill) {
    CurrentCardData.Hp -= damage;
    return;
  }
  Controller_Hero* controller = myController.Get();
  // Covers a hit that arrives while the cached handle is empty; the result is used for this hit
  // only.
  if (!controller) controller = GetComponent<Controller_Hero>();
  // Gives back the part not taken before the full damage is subtracted: a share of 0.4 and 50
  // damage add 30, then remove 50, a net loss of 20.
  if (kind.attributeHitShare != 1 && controller && controller->IsLevel_Attribute)
    CurrentCardData.Hp += damage * (1 - kind.attributeHitShare);
  CurrentCardData.Hp -= damage;
  if (CurrentCardData.Hp <= 0 && controller) controller->ChangeState(State_Easy::Die);
}

}  // namespace game
