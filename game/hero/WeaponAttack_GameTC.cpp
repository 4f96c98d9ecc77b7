#include "game/hero/WeaponAttack_GameTC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/Controller_Enemy.h"

namespace game {

void WeaponAttack_GameTC::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.CompareTag("Enemy")) return;
  if (Controller_Enemy* enemy = other.gameObject().GetComponent<Controller_Enemy>()) enemy->BeHit(kDamage);
  isEnabled = true;
}

void WeaponAttack_GameTC::Update() {
  if (!isEnabled) return;
  transform().Translate({kSpeed * eng::Time::deltaTime, 0, 0}, eng::Space::Self);
  // Not pooled: once through the field it is gone for the rest of the battle.
  if (transform().position().x >= kLeaveX) eng::Object::Destroy(&gameObject());
}

}  // namespace game
