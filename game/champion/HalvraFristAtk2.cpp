/*
 * Plays the second form-1 attack, with effect and sound only when HitTarget had a target, and
 * leaves the counter at 3 on exit.
 */
#include "game/champion/HalvraFristAtk2.h"

#include "game/champion/HalvraAtkManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKeys.h"

namespace game {

void HalvraFristAtk2::Enter() {
  // Turns looping off before the animation starts.
  HalvraAtk::Enter();
  PlayAnimation("1盾牌低扫_2");
}

void HalvraFristAtk2::Exit() {
  HalvraAtk::Exit();
  if (HalvraAtkManager* manager = Manager()) manager->AtkCombo1 = 3;
}

void HalvraFristAtk2::OnHeroAttack() {
  if (!HitTarget()) return;
  DataController* data = MyDataController.Get();
  if (!data) return;
  Show(data->HalvraVFXF_2);
  PlaySound(HeroKeys::HalvraPhase1, "Halvra一阶段_第二段.MP3");
}

}  // namespace game
