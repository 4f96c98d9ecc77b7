/*
 * Watches the enemy's health and starts a dash once it falls to a share of the reference taken by
 * Arm. Update sets the enemy to the Skill state and starts the Dash routine, which moves the
 * transform frame by frame until a target is ahead or the distance is used up. _hasTriggered keeps
 * this to one dash until Arm runs again.
 */
#include "game/enemy/EnemySkill_Crestmaw.h"

#include "engine/core/Time.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"

namespace game {

void EnemySkill_Crestmaw::Awake() {
  if (!_controllerEnemy) _controllerEnemy = GetComponent<Controller_Enemy>();
  if (Controller_Enemy* enemy = _controllerEnemy.Get()) _maxHealth = enemy->EnemyCurrentHealth;
}

void EnemySkill_Crestmaw::Arm() {
  _hasTriggered = false;
  _isSkillActive = false;
  if (Controller_Enemy* enemy = _controllerEnemy.Get()) _maxHealth = enemy->EnemyCurrentHealth;
}

// A reused enemy already has full health here, because its own OnDisable restores it.
void EnemySkill_Crestmaw::OnEnable() { Arm(); }

// The enemy's own Start loads its health from its data record, so the reference taken on enable
// may be outdated by now.
void EnemySkill_Crestmaw::Start() { Arm(); }

void EnemySkill_Crestmaw::Update() {
  if (_hasTriggered || _isSkillActive) return;
  Controller_Enemy* enemy = _controllerEnemy.Get();
  if (!enemy) return;
  // With a reference of 200 and a threshold of 0.5, the dash starts at 100 health or less.
  if (enemy->EnemyCurrentHealth <= _maxHealth * healthThreshold) {
    _hasTriggered = true;
    enemy->ChangeState(State_Easy::Skill);
    StartRoutine(Dash());
    if (eng::GameObject* g = vfx.Get()) g->SetActive(true);
  }
}

eng::BoxCollider2D* EnemySkill_Crestmaw::FindTargetAhead(eng::Vector2 origin, eng::Vector2 direction) const {
  // The enemy's own body contains the ray's origin, and other enemies may stand in front;
  // neither should hide the hero or champion that the dash is looking for.
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(origin, direction, kRayLength, targetLayer)) {
    if (&hit.collider->gameObject() == &gameObject()) continue;
    if (hit.collider->CompareTag("Hero") || hit.collider->CompareTag("Halvra")) return hit.collider;
  }
  return nullptr;
}

eng::Routine EnemySkill_Crestmaw::Dash() {
  _isSkillActive = true;
  eng::Vector2 direction{-1, 0};
  if (useFacingDirection) direction = transform().localScale.x > 0 ? eng::Vector2{1, 0} : eng::Vector2{-1, 0};
  float travelled = 0;
  while (travelled < skillDistance) {
    const eng::Vector3 p = transform().position();
    // Looked for before each step, so a target already within reach is struck without moving.
    if (eng::BoxCollider2D* struck = FindTargetAhead({p.x, p.y}, direction)) {
      // A target without a Controller_Hero takes no damage here but still ends the dash.
      if (auto* hero = struck->gameObject().GetComponent<Controller_Hero>())
        if (DataController* data = hero->MyDataController.Get()) data->BeHit(static_cast<float>(skillDamage));
      break;
    }
    const float step = skillSpeed * eng::Time::deltaTime;
    transform().Translate({direction.x * step, direction.y * step, 0});
    // The last step is not shortened: at speed 1.5 and 0.1 s frames each step is 0.15, so a
    // distance of 2 ends at 2.1.
    travelled += step;
    co_await eng::WaitForNextFrame{};
  }
  _isSkillActive = false;
}

}  // namespace game
