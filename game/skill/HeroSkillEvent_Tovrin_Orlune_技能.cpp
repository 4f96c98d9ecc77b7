/*
 * Raises the attack of nearby heroes for a while. The overridden hooks pass on to their Skill_
 * counterparts only while the hero has the skill level. Detection lists the neighbours, the
 * trigger adds the bonus, and the coroutine takes it off before the cooldown starts. The list must
 * stay unchanged while the skill runs: a hero dropped from it would keep its raised attack.
 */
#include "game/skill/HeroSkillEvent_Tovrin_Orlune_技能.h"

#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/skill/SkillQueries.h"

namespace game {

bool HeroSkillEvent_Tovrin_Orlune_技能::Bought() const {
  const Controller_Hero* hero = controller_Hero.Get();
  return hero && hero->IsLevel_Skill;
}

void HeroSkillEvent_Tovrin_Orlune_技能::InSkillRaycastDetection() {
  if (Bought()) Skill_InSkillRaycastDetection();
}

void HeroSkillEvent_Tovrin_Orlune_技能::TriggerHeroSkill() {
  if (Bought()) Skill_TriggerHeroSkill();
}

void HeroSkillEvent_Tovrin_Orlune_技能::InSkillTime() {
  if (Bought()) Skill_InSkillTime();
}

void HeroSkillEvent_Tovrin_Orlune_技能::Skill_InSkillRaycastDetection() {
  // Ready as soon as the cooldown has passed; the heroes buffed are those around it when it fires.
  isSkillOK = true;
  // A hero left in the list and found again would get the bonus twice, so each scan starts empty.
  heroList.clear();
  for (Controller_Hero* hero : SkillQueries::Neighbours(transform().position())) heroList.emplace_back(hero);
}

void HeroSkillEvent_Tovrin_Orlune_技能::Skill_TriggerHeroSkill() {
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* aura = skillObject_Tovrin_Orlune_治疗.Get()) aura->SetActive(true);
  // The bonus is worked out from the base attack, not the current one: base 20 gains 30 and stands
  // at 50, and a second aura would add 30 again, not 75.
  for (const auto& ref : heroList)
    if (Controller_Hero* hero = ref.Get())
      if (DataController* data = hero->MyDataController.Get())
        data->CurrentCardData.Atk += data->OriginalCardData.Atk * kBuffShare;
  PlaySound("HeroCard_Tovrin_Orlune", "Orlune技能.MP3");
  const CardData* card = CurrentCard();
  StartRoutine(EndSkill_Tovrin_Orlune(card ? card->SkillDuration : 0));
}

eng::Routine HeroSkillEvent_Tovrin_Orlune_技能::EndSkill_Tovrin_Orlune(float time) {
  co_await eng::WaitForSeconds{time};
  if (eng::GameObject* aura = skillObject_Tovrin_Orlune_治疗.Get()) aura->SetActive(false);
  // Back to the base attack, not down by the amount added: an overlapping aura's buff goes too.
  for (const auto& ref : heroList)
    if (Controller_Hero* hero = ref.Get())
      if (DataController* data = hero->MyDataController.Get()) data->CurrentCardData.Atk = data->OriginalCardData.Atk;
  heroList.clear();
  skillState = SkillState::InCD;
}

}  // namespace game
