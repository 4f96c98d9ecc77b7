/*
 * Runs a timed guard when the enemy's health falls to a share of its reference. Update puts the
 * enemy in the Skill state, raises Is_ThornvaleSkill and shows the effect, then adds up frame time
 * and takes the flag and effect down at kGuardSeconds. Leaving the Skill state is up to the enemy
 * itself.
 */
#include "game/enemy/EnemySkill_Thornvale.h"

#include "engine/core/Time.h"
#include "engine/render/SortingGroup.h"
#include "game/enemy/Controller_Enemy.h"

namespace game {

void EnemySkill_Thornvale::Awake() { _controllerEnemy = GetComponent<Controller_Enemy>(); }

void EnemySkill_Thornvale::OnEnable() {
  _currentSkillTime = 0;
  isUse = false;
  // IsSkillTime is left as it was: a guard cut short by death runs out in the next life.
  Controller_Enemy* enemy = _controllerEnemy.Get();
  if (enemy) {
    EnemyMaxHealth = enemy->EnemyCurrentHealth;
    enemy->Is_ThornvaleSkill = false;
  }
  if (eng::GameObject* g = vfx.Get()) g->SetActive(false);
}

void EnemySkill_Thornvale::Start() {
  // Read again because the enemy's own Start replaces its health with the value from its data
  // record.
  if (Controller_Enemy* enemy = _controllerEnemy.Get()) EnemyMaxHealth = enemy->EnemyCurrentHealth;
}

void EnemySkill_Thornvale::Update() {
  Controller_Enemy* enemy = _controllerEnemy.Get();
  if (!enemy) return;
  // isUse is cleared only on enable, so health that stays under the share does not start the guard
  // again.
  if (enemy->EnemyCurrentHealth <= EnemyMaxHealth * kHealthShare && !isUse) {
    eng::SortingGroup* sg = _sortingGroup.Get();
    eng::SortingGroup* own = enemy->SSortingGroup.Get();
    if (sg && own) {
      sg->sortingLayerName = own->sortingLayerName;
      // One above the enemy's own order on the same layer, so the effect is drawn in front of its
      // body.
      sg->sortingOrder = own->sortingOrder + 1;
    }
    IsSkillTime = true;
    enemy->ChangeState(State_Easy::Skill);
    isUse = true;
    enemy->Is_ThornvaleSkill = true;
    if (eng::GameObject* g = vfx.Get()) g->SetActive(true);
  }
  if (IsSkillTime) {
    _currentSkillTime += eng::Time::deltaTime;
    if (_currentSkillTime >= kGuardSeconds) {
      IsSkillTime = false;
      enemy->Is_ThornvaleSkill = false;
      if (eng::GameObject* g = vfx.Get()) g->SetActive(false);
    }
  }
}

}  // namespace game
