/*
 * Releases a roaming projectile when an enemy stands in the hero's row, then goes straight back to
 * cooldown with no timed phase. Detection keeps isSkillOK up to date, and TriggerHeroSkill spawns
 * the shot and writes the card's numbers into it.
 */
#include "game/skill/HeroSkillEvent_Drossel_Ismere.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/data/CardData.h"
#include "game/hero/Controller_Hero.h"
#include "game/skill/RandomMovementAtEdge.h"
#include "game/skill/SkillQueries.h"

namespace game {

bool HeroSkillEvent_Drossel_Ismere::Bought() const {
  const Controller_Hero* hero = controller_Hero.Get();
  return hero && hero->IsLevel_Skill;
}

void HeroSkillEvent_Drossel_Ismere::InSkillRaycastDetection() {
  if (Bought()) SpawnSun_InSkillRaycastDetection();
}

// When the skill is not bought, neither the flag nor the phase changes.
void HeroSkillEvent_Drossel_Ismere::TriggerHeroSkill() {
  if (Bought()) SpawnSun_TriggerHeroSkill();
}

void HeroSkillEvent_Drossel_Ismere::SpawnSun_InSkillRaycastDetection() {
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(AimPoint(), {1, 0}, kRayDistance, targetLayer);
  // A miss withdraws a readiness raised on an earlier frame.
  if (!hit) {
    isSkillOK = false;
    return;
  }
  // Beyond the front line the ready flag stays as it was.
  if (hit.collider->transform().position().x <= SkillQueries::kFrontLineX) isSkillOK = true;
}

void HeroSkillEvent_Drossel_Ismere::SpawnSun_TriggerHeroSkill() {
  eng::Vector3 p = transform().position();
  if (eng::GameObject* shot = SkillQueries::Release(Bullte, {p.x, p.y, kProjectileZ}))
    if (auto* roam = shot->GetComponent<RandomMovementAtEdge>())
      if (const CardData* card = CurrentCard()) {
        // Its lifetime counts from the release, with the value written here.
        roam->desTime = card->SkillDuration;
        // Read from the live card, not from the skillValue copied at start, so later changes to
        // the card reach new shots. Without a card the shot keeps its own values.
        roam->Atk = card->SkilllAtk;
      }
  // Runs even when no shot was released, so the cycle still returns to cooldown.
  isSkillOK = false;
  skillState = SkillState::InCD;
}

}  // namespace game
