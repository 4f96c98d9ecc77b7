/*
 * Plays the third form-1 attack and returns the counter to 1, closing the cycle 1, 2, 3. One sound
 * belongs to the animation's sound event, the other to the hit.
 */
#include "game/champion/HalvraFristAtk3.h"

#include "game/champion/HalvraAtkManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKeys.h"

namespace game {

void HalvraFristAtk3::Enter() {
  HalvraAtk::Enter();
  PlayAnimation("1盾牌下砸_3");
}

void HalvraFristAtk3::Exit() {
  HalvraAtk::Exit();
  if (HalvraAtkManager* manager = Manager()) manager->AtkCombo1 = 1;
}

void HalvraFristAtk3::OnHeroAttack() {
  if (!HitTarget()) return;
  DataController* data = MyDataController.Get();
  if (!data) return;
  PlaySound(HeroKeys::HalvraPhase1, "盾牌下砸_2（80fps）.mp3");
  // A pooled effect, released half a unit ahead at x scale 1.
  ReleaseAhead(data->HalvraVFXF_3, 0.5f);
}

void HalvraFristAtk3::OnPlaySFX() { PlaySound(HeroKeys::HalvraPhase1, "盾牌下砸_1（30fps）.mp3"); }

}  // namespace game
