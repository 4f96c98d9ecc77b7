/*
 * Heals nearby heroes in ticks. Detection fills the hero list and raises the ready flag when one
 * of them is below its recorded health; the trigger starts the timed end, and the per-frame step
 * adds health to the listed heroes. The list is emptied when the heal ends, so the next detection
 * scans afresh.
 */
#include "game/skill/HeroSkillEvent_Pellory.h"

#include "engine/core/Time.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/skill/SkillQueries.h"
#include "game/ui/Controller_VFX.h"

namespace game {

void HeroSkillEvent_Pellory::InSkillRaycastDetection() {
  // A list of 8 is rebuilt but one of 9 is kept, so once nine are listed a newcomer is not picked
  // up before the heal has ended.
  if (heroList.size() <= kRescanLimit) {
    heroList.clear();
    for (Controller_Hero* hero : SkillQueries::Neighbours(transform().position())) heroList.emplace_back(hero);
  }
  // Ready once anyone around it is hurt; the flag stays set until the heal.
  for (const auto& ref : heroList)
    if (const Controller_Hero* hero = ref.Get())
      if (const DataController* data = hero->MyDataController.Get())
        if (data->CurrentCardData.Hp < data->OriginalCardData.Hp) isSkillOK = true;
}

void HeroSkillEvent_Pellory::TriggerHeroSkill() {
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* glow = skillObject_Pellory.Get()) glow->SetActive(true);
  StartRoutine(EndSkill_Pellory(kHealSeconds));
}

void HeroSkillEvent_Pellory::InSkillTime() {
  currentSkillTime_Pellory += eng::Time::deltaTime;
  if (!Reached(currentSkillTime_Pellory, kTick)) return;
  const Controller_Hero* owner = controller_Hero.Get();
  for (const auto& ref : heroList) {
    Controller_Hero* hero = ref.Get();
    DataController* data = hero ? hero->MyDataController.Get() : nullptr;
    if (!data) continue;  // removed during the heal
    // Uncapped here: the hero's own step cuts health back to its record every frame.
    data->CurrentCardData.Hp += skillValue;
    if (eng::GameObject* effect = SkillQueries::Release(skillHit, hero->transform().position()))
      if (auto* vfx = effect->GetComponent<Controller_VFX>(); vfx && owner)
        vfx->SetSorting(owner->sortingLayer, owner->sortingOrder + 1);
  }
  // Set to zero rather than reduced by the tick, so any overshoot is lost: at 1.02 the 0.02 is not
  // carried over.
  currentSkillTime_Pellory = 0;
}

eng::Routine HeroSkillEvent_Pellory::EndSkill_Pellory(float time) {
  co_await eng::WaitForSeconds{time};
  if (eng::GameObject* glow = skillObject_Pellory.Get()) glow->SetActive(false);
  heroList.clear();
  skillState = SkillState::InCD;
}

}  // namespace game
