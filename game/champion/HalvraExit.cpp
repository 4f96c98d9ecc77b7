#include "game/champion/HalvraExit.h"

#include "engine/core/GameObject.h"
#include "game/champion/UI_SummonHalvra.h"
#include "game/hero/DataController.h"

namespace game {

void HalvraExit::Enter() {
  HalvraBaseState::Enter();
  SetLoop(false);
}

void HalvraExit::StateUpdate() {
  DrainEnergy();  // already leaving: the drain's own change does nothing here
  PlayAnimation("待机");
  if (!AnimationComplete()) return;
  if (UI_SummonHalvra* meter = Meter()) meter->IsHalvraInGame = false;
  if (DataController* data = MyDataController.Get()) eng::Object::Destroy(&data->gameObject());
}

}  // namespace game
