/*
 * Moves the object along world x each frame and deactivates it on reaching retireX or maxLife,
 * whichever comes first.
 */
#include "game/skill/SkillWeaponCharge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/hero/WeaponAttackRange.h"

namespace game {

void SkillWeaponCharge::Awake() { weapon_ = GetComponent<WeaponAttackRange>(); }

void SkillWeaponCharge::Update() {
  const WeaponAttackRange* weapon = weapon_.Get();
  // Without the component the speed is 0, leaving maxLife to end it.
  float speed = weapon ? weapon->moveSpeed : 0;
  transform().Translate({speed * eng::Time::deltaTime, 0, 0}, eng::Space::World);
  age_ += eng::Time::deltaTime;
  if (transform().position().x >= retireX || age_ >= maxLife) gameObject().SetActive(false);
}

}  // namespace game
