/*
 * Shows the picture that matches the attacker's key and hides both on disable.
 */
#include "game/enemy/EnemyAttackWeaponControllerJY.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& picture, bool shown) {
  if (eng::GameObject* g = picture.Get()) g->SetActive(shown);
}
}  // namespace

// Only switches pictures on: it relies on OnDisable having cleared the previous one, or a reused
// object could show both.
void EnemyAttackWeaponControllerJY::Init(const std::string& name) {
  if (name == "Enemy_Thornvale") Show(iamgeEnemy_Thornvale, true);
  if (name == "Enemy_Crestmaw") Show(iamgeEnemy_Crestmaw, true);
}

void EnemyAttackWeaponControllerJY::OnDisable() {
  Show(iamgeEnemy_Thornvale, false);
  Show(iamgeEnemy_Crestmaw, false);
}

}  // namespace game
