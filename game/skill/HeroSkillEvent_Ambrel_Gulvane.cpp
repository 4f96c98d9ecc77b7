/*
 * Marks an enemy with a short ray, then stuns the enemies around it until a routine ends the
 * skill. Detection sets _targetTR, TriggerHeroSkill places the zone there and starts the routine,
 * and InSkillTime works from the same mark on its ticks. EndSkill_Ambrel_Gulvane clears the mark
 * and the caught enemies, so they do not carry over into the next use.
 */
#include "game/skill/HeroSkillEvent_Ambrel_Gulvane.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Ambrel_Gulvane::InSkillRaycastDetection() {
  const Controller_Hero* hero = controller_Hero.Get();
  if (hero && hero->IsLevel_Skill) NineSquareGridDetection();
}

void HeroSkillEvent_Ambrel_Gulvane::NineSquareGridDetection() {
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(AimPoint(), {1, 0}, kRayDistance, targetLayer);
  // Neither the flag nor the mark is ever cleared here.
  if (!hit || hit.collider->transform().position().x > SkillQueries::kFrontLineX) return;
  isSkillOK = true;
  _targetTR = &hit.collider->transform();
}

void HeroSkillEvent_Ambrel_Gulvane::TriggerHeroSkill() {
  PlaySound("HeroCard_Ambrel_Gulvane", "HeroCard_Ambrel_Gulvane.MP3");
  // Detection does not lower this flag, so it has to be lowered here.
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* zone = skillRange_Ambrel_Gulvane.Get()) {
    zone->SetActive(true);
    // The zone stays where the enemy stood; the stuns follow the enemy.
    if (eng::Transform* target = _targetTR.Get()) {
      eng::Vector3 at = target->position();
      // The depth comes from the hero, not the enemy, so the zone moves only in x and y.
      zone->transform().SetPosition({at.x, at.y, transform().position().z});
    }
  }
  // This routine is what brings the state back to InCD; until it ends, Update calls InSkillTime
  // every frame.
  StartRoutine(EndSkill_Ambrel_Gulvane(kSkillSeconds));
}

void HeroSkillEvent_Ambrel_Gulvane::InSkillTime() {
  currentSkillTime_Ambrel_Gulvane += eng::Time::deltaTime;
  // The accumulator is not reset when a skill starts or ends, so 0.4 s left over brings the next
  // first stun after 0.6 s.
  if (!Reached(currentSkillTime_Ambrel_Gulvane, kTick)) return;
  if (eng::Transform* target = _targetTR.Get()) {
    // Centred at the target's chest, as the hero's own boxes are at the hero's.
    eng::Vector3 at = target->position();
    for (Controller_Enemy* enemy : SkillQueries::NineCellBox({at.x + aimOffset.x, at.y + aimOffset.y}, targetLayer))
      SkillQueries::AddOnce(enemies_NineSquareGrid, enemy);
  }
  // The list grows from tick to tick, so an enemy caught once is stunned again even if it has left
  // the box or the target is gone.
  for (const auto& ref : enemies_NineSquareGrid)
    if (Controller_Enemy* enemy = ref.Get()) enemy->ChangeState(State_Easy::Reeling);
  currentSkillTime_Ambrel_Gulvane = 0;
}

eng::Routine HeroSkillEvent_Ambrel_Gulvane::EndSkill_Ambrel_Gulvane(float time) {
  co_await eng::WaitForSeconds{time};
  _targetTR = nullptr;
  enemies_NineSquareGrid.clear();
  if (eng::GameObject* zone = skillRange_Ambrel_Gulvane.Get()) zone->SetActive(false);
  // CurrentSkillCD was zeroed when detection began, so a full cooldown runs from here.
  skillState = SkillState::InCD;
}

}  // namespace game
