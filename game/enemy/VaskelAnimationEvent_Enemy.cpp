/*
 * Forwards clip events to the enemy: an attack goes to the controller found in Awake, a death
 * deactivates the object.
 */
#include "game/enemy/VaskelAnimationEvent_Enemy.h"

#include "engine/core/GameObject.h"
#include "game/enemy/Controller_Enemy.h"

namespace game {

void VaskelAnimationEvent_Enemy::Awake() { controller_Enemy = GetComponent<Controller_Enemy>(); }

void VaskelAnimationEvent_Enemy::Event_Attcak() {
  if (Controller_Enemy* c = controller_Enemy.Get()) c->Event_Attack();
}

void VaskelAnimationEvent_Enemy::Event_Die() { gameObject().SetActive(false); }

}  // namespace game
