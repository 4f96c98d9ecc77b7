/*
 * Shows a shield object for the card's skill duration. The detection, trigger and per-frame hooks
 * are gates that pass on to their Skill_ counterparts only while the hero has the skill level, and
 * otherwise leave flag and state alone. The coroutine started by the trigger hides the shield and
 * begins the cooldown.
 */
#include "game/skill/HeroSkillEvent_Stavik_Brakka.h"

#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/skill/SkillQueries.h"

namespace game {

bool HeroSkillEvent_Stavik_Brakka::Bought() const {
  const Controller_Hero* hero = controller_Hero.Get();
  return hero && hero->IsLevel_Skill;
}

void HeroSkillEvent_Stavik_Brakka::InSkillRaycastDetection() {
  if (Bought()) Skill_InSkillRaycastDetection();
}

void HeroSkillEvent_Stavik_Brakka::TriggerHeroSkill() {
  if (Bought()) Skill_TriggerHeroSkill();
}

void HeroSkillEvent_Stavik_Brakka::InSkillTime() {
  if (Bought()) Skill_InSkillTime();
}

void HeroSkillEvent_Stavik_Brakka::SetSkillImageLayer() {
  const Controller_Hero* hero = controller_Hero.Get();
  eng::SortingGroup* group = _sortingGroup.Get();
  if (!hero || !group) return;
  group->sortingLayerName = hero->sortingLayer;
  group->sortingOrder = hero->sortingOrder + 1;
}

void HeroSkillEvent_Stavik_Brakka::Skill_InSkillRaycastDetection() {
  // Emptied first, since repeated detections before the skill fires would otherwise pile up the
  // same heroes.
  heroList.clear();
  for (Controller_Hero* hero : SkillQueries::Neighbours(transform().position())) heroList.emplace_back(hero);
  // The wall itself is always among them, so it is ready as soon as its cooldown has passed.
  if (!heroList.empty()) isSkillOK = true;
}

void HeroSkillEvent_Stavik_Brakka::Skill_TriggerHeroSkill() {
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* shield = skillObject_Stavik_Brakka.Get()) shield->SetActive(true);
  const CardData* card = CurrentCard();
  // A missing card gives a duration of 0 instead of leaving the coroutine unstarted, so the state
  // still moves on to cooldown.
  StartRoutine(EndSkill_Stavik_Brakka(card ? card->SkillDuration : 0));
  PlaySound("HeroCard_Stavik_Brakka", "Brakka技能.MP3");
}

eng::Routine HeroSkillEvent_Stavik_Brakka::EndSkill_Stavik_Brakka(float time) {
  co_await eng::WaitForSeconds{time};
  if (eng::GameObject* shield = skillObject_Stavik_Brakka.Get()) shield->SetActive(false);
  heroList.clear();
  skillState = SkillState::InCD;
}

}  // namespace game
