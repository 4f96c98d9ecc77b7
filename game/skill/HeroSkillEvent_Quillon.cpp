/*
 * Every detection reports ready; the trigger releases one sun at the hero's position, at a fixed
 * depth, and goes straight to cooldown.
 */
#include "game/skill/HeroSkillEvent_Quillon.h"

#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Quillon::InSkillRaycastDetection() { isSkillOK = true; }

void HeroSkillEvent_Quillon::TriggerHeroSkill() {
  isSkillOK = false;
  eng::Vector3 p = transform().position();
  SkillQueries::Release(sun, {p.x, p.y, kSunZ});
  skillState = SkillState::InCD;
}

}  // namespace game
