/*
 * A ray along the row finds an enemy, and that enemy's position decides whether the skill becomes
 * ready. The trigger goes straight to cooldown and releases a weapon that carries the damage from
 * there.
 */
#include "game/skill/HeroSkillEvent_Rudmar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/WeaponAttackRange.h"
#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Rudmar::InSkillRaycastDetection() {
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(AimPoint(), {1, 0}, rayDistance_Rudmar, targetLayer);
  if (!hit) {
    isSkillOK = false;
    return;
  }
  // Beyond the front line the ready flag stays as it was.
  if (hit.collider->transform().position().x <= SkillQueries::kFrontLineX) {
    isSkillOK = true;
    isPlaySFX = false;
  }
}

void HeroSkillEvent_Rudmar::TriggerHeroSkill() {
  isSkillOK = false;
  skillState = SkillState::InCD;
  GenerateSkillObjects();
}

void HeroSkillEvent_Rudmar::GenerateSkillObjects() {
  eng::Vector3 p = transform().position();
  eng::GameObject* object = SkillQueries::Release(skillObject_Rudmar, {p.x, p.y, 0});
  if (!object) return;
  if (auto* weapon = object->GetComponent<WeaponAttackRange>()) {
    // Row and damage are written to the released copy; without a hero the row keeps the value it
    // came with, but the damage is still set.
    if (const Controller_Hero* hero = controller_Hero.Get()) weapon->row = hero->row;
    weapon->attack = skillValue;
  }
}

}  // namespace game
