/*
 * Plays the first form-1 attack; its effect and sound follow only a hit that had a target.
 */
#include "game/champion/HalvraFristAtk1.h"

#include "game/champion/HalvraAtkManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKeys.h"

namespace game {

void HalvraFristAtk1::Enter() {
  HalvraAtk::Enter();
  PlayAnimation("1盾击_1");
}

void HalvraFristAtk1::Exit() {
  HalvraAtk::Exit();
  // Set on every exit, so an interrupted attack also moves the combo on.
  if (HalvraAtkManager* manager = Manager()) manager->AtkCombo1 = 2;
}

void HalvraFristAtk1::OnHeroAttack() {
  if (!HitTarget()) return;
  DataController* data = MyDataController.Get();
  if (!data) return;
  Show(data->HalvraVFXF_1);
  PlaySound(HeroKeys::HalvraPhase1, "Halvra一阶段_第一段.MP3");
}

}  // namespace game
