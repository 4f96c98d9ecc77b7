/*
 * Plays the smash, releases the wave with its sound only if HitTarget succeeds, and sets AtkCombo2
 * back to 1 on exit.
 */
#include "game/champion/HalvraSecondAtk3.h"

#include "game/champion/HalvraAtkManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKeys.h"

namespace game {

void HalvraSecondAtk3::Enter() {
  HalvraAtk::Enter();
  PlayAnimation("2大剑重砸_3");
}

void HalvraSecondAtk3::Exit() {
  HalvraAtk::Exit();
  if (HalvraAtkManager* manager = Manager()) manager->AtkCombo2 = 1;
}

void HalvraSecondAtk3::OnHeroAttack() {
  if (!HitTarget()) return;
  DataController* data = MyDataController.Get();
  // Without the data there is no wave to release, and the sound is left out as well.
  if (!data) return;
  ReleaseAhead(data->HalvraVFXS_3, 1);
  PlaySound(HeroKeys::HalvraPhase2, "Halvra二阶段_第四段_重砸.MP3");
}

}  // namespace game
