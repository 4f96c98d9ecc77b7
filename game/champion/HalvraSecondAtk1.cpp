/*
 * Plays the sweep with its effect on entry, adds the sound in OnHeroAttack if HitTarget succeeds,
 * and leaves AtkCombo2 at 2 on exit.
 */
#include "game/champion/HalvraSecondAtk1.h"

#include "game/champion/HalvraAtkManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKeys.h"

namespace game {

void HalvraSecondAtk1::Enter() {
  HalvraAtk::Enter();
  PlayAnimation("2大剑横扫_2");
  DataController* data = MyDataController.Get();
  if (!data) return;
  Show(data->HalvraVFXS_1);
}

void HalvraSecondAtk1::Exit() {
  HalvraAtk::Exit();
  // Nothing here asks whether the blow landed, so a miss advances the combo too.
  if (HalvraAtkManager* manager = Manager()) manager->AtkCombo2 = 2;
}

void HalvraSecondAtk1::OnHeroAttack() {
  if (!HitTarget()) return;
  DataController* data = MyDataController.Get();
  if (!data) return;
  PlaySound(HeroKeys::HalvraPhase2, "Halvra二阶段_第二段_挥舞大剑.MP3");
}

}  // namespace game
