/*
 * Detection casts a short ray to the right and sets the ready flag from it. The trigger clears the
 * flag, shows the skill object and starts a coroutine, which hides the object after the skill time
 * and only then moves the state to cooldown.
 */
#include "game/skill/HeroSkillEvent_Eskavel.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/SortingGroup.h"
#include "game/data/CardData.h"
#include "game/hero/Controller_Hero.h"

namespace game {

void HeroSkillEvent_Eskavel::SetSkillImageLayer() {
  const Controller_Hero* hero = controller_Hero.Get();
  eng::GameObject* object = skillObject_Eskavel.Get();
  eng::SortingGroup* group = object ? object->GetComponent<eng::SortingGroup>() : nullptr;
  if (!hero || !group) return;
  // The object takes the hero's layer and sits one step above it: hero order 5 gives 6.
  group->sortingLayerName = hero->sortingLayer;
  group->sortingOrder = hero->sortingOrder + 1;
}

void HeroSkillEvent_Eskavel::InSkillRaycastDetection() {
  isSkillOK = static_cast<bool>(eng::Physics2D::Raycast(AimPoint(), {1, 0}, rayDistance_Eskavel, targetLayer));
}

void HeroSkillEvent_Eskavel::TriggerHeroSkill() {
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* object = skillObject_Eskavel.Get()) object->SetActive(true);
  StartRoutine(EndSkill_Eskavel(kSkillSeconds));
}

eng::Routine HeroSkillEvent_Eskavel::EndSkill_Eskavel(float time) {
  co_await eng::WaitForSeconds{time};
  if (eng::GameObject* object = skillObject_Eskavel.Get()) object->SetActive(false);
  skillState = SkillState::InCD;
}

}  // namespace game
