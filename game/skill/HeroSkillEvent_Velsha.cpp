#include "game/skill/HeroSkillEvent_Velsha.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Velsha::InSkillRaycastDetection() { NineSquareGridDetection(); }

void HeroSkillEvent_Velsha::NineSquareGridDetection() {
  // The list is kept between frames: an enemy that has passed through keeps the skill ready.
  for (Controller_Enemy* enemy : SkillQueries::NineCellBox(AimPoint(), targetLayer))
    SkillQueries::AddOnce(enemies_NineSquareGrid, enemy);
  isSkillOK = !enemies_NineSquareGrid.empty();
}

void HeroSkillEvent_Velsha::TriggerHeroSkill() {
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* area = skillRange.Get()) area->SetActive(true);
  StartRoutine(EndSkill_Velsha(kSkillSeconds));
}

void HeroSkillEvent_Velsha::StraightLineDetection() {
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(AimPoint(), {1, 0}, rayDistance, targetLayer))
    SkillQueries::AddOnce(enemies_StraightLine, hit.collider->gameObject().GetComponent<Controller_Enemy>());
}

void HeroSkillEvent_Velsha::InSkillTime() {
  StraightLineDetection();
  currentSkillTime_Velsha += eng::Time::deltaTime;
  if (Reached(currentSkillTime_Velsha, kTick)) {
    for (const auto& ref : enemies_StraightLine) {
      Controller_Enemy* enemy = ref.Get();
      if (!enemy || enemy->state != State_Easy::Reeling) continue;
      enemy->BeHit(skillValue);
      SkillQueries::Release(skillHit, enemy->transform().position());
    }
    currentSkillTime_Velsha = 0;
  }
  // Every frame: a request for the state an enemy is already in does nothing, so each boxed
  // enemy stays stunned from its first stun, and its stars are renewed.
  for (const auto& ref : enemies_NineSquareGrid) {
    Controller_Enemy* enemy = ref.Get();
    if (!enemy) continue;
    enemy->ChangeState(State_Easy::Reeling);
    // A pooled enemy that has died and gone is not drawn: its stars would not be either.
    if (enemy->gameObject().activeInHierarchy()) SkillQueries::Release(skill, enemy->transform().position());
  }
}

eng::Routine HeroSkillEvent_Velsha::EndSkill_Velsha(float time) {
  co_await eng::WaitForSeconds{time};
  enemies_NineSquareGrid.clear();
  enemies_StraightLine.clear();
  if (eng::GameObject* area = skillRange.Get()) area->SetActive(false);
  skillState = SkillState::InCD;
}

}  // namespace game
