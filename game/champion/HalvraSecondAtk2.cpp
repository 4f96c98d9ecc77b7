/*
 * Starts the animation and the charging sound together and holds the effect back until Exit, where
 * AtkCombo2 becomes 3.
 */
#include "game/champion/HalvraSecondAtk2.h"

#include "game/champion/HalvraAtkManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKeys.h"

namespace game {

void HalvraSecondAtk2::Enter() {
  HalvraAtk::Enter();
  PlayAnimation("2大剑上挑_1");
  PlaySound(HeroKeys::HalvraPhase2, "Halvra二阶段_第一段_蓄力.MP3");
}

void HalvraSecondAtk2::Exit() {
  HalvraAtk::Exit();
  if (HalvraAtkManager* manager = Manager()) manager->AtkCombo2 = 3;
  // Shown after HalvraAtk::Exit, so the base class has finished its own work by then.
  if (DataController* data = MyDataController.Get()) Show(data->HalvraVFXS_2);
}

}  // namespace game
