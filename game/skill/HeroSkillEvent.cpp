/*
 * Drives a hero's skill through its phases and holds the helpers that concrete skills share. Awake
 * finds the hero, and Start relies on that to copy the card's numbers. Update counts the cooldown
 * and hands over to detection; from there the derived class must move skillState on, as nothing
 * here does. FireSkill is the hero's way in: it tallies the skill, then calls the derived
 * TriggerHeroSkill.
 */
#include "game/skill/HeroSkillEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/manager/GameManager.h"

namespace game {

// Without a default case a compiler can warn when a new phase is not handled; a value outside the
// enum gives "Unknown".
const char* ToString(HeroSkillEvent::SkillState state) {
  switch (state) {
    case HeroSkillEvent::SkillState::InCD:
      return "InCD";
    case HeroSkillEvent::SkillState::InSkillDetection:
      return "InSkillDetection";
    case HeroSkillEvent::SkillState::InSkillTime:
      return "InSkillTime";
  }
  return "Unknown";
}

// The pointer leads into the data controller's own card, so fetch it anew for each use instead of
// keeping it.
CardData* HeroSkillEvent::CurrentCard() const {
  Controller_Hero* hero = controller_Hero.Get();
  DataController* data = hero ? hero->MyDataController.Get() : nullptr;
  return data ? &data->CurrentCardData : nullptr;
}

eng::Vector2 HeroSkillEvent::AimPoint() const {
  eng::Vector3 p = transform().position();
  return {p.x + aimOffset.x, p.y + aimOffset.y};
}

void HeroSkillEvent::PlaySound(std::string_view list, std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(list, clip);
}

void HeroSkillEvent::Awake() { controller_Hero = GetComponent<Controller_Hero>(); }

void HeroSkillEvent::Start() {
  // Copied once: later edits of the card do not reach a running hero's cycle.
  if (Controller_Hero* hero = controller_Hero.Get()) {
    // Kept so that FireSkill still has a tally key once the hero is gone.
    heroName = hero->HeroName;
    // Without card data skillCD stays 0, and the cooldown then ends on the first counted frame.
    if (DataController* data = hero->MyDataController.Get()) {
      skillCD = data->CurrentCardData.SkillCd;
      skillValue = data->CurrentCardData.SkilllAtk;
    }
  }
  SetSkillImageLayer();
}

void HeroSkillEvent::FireSkill() {
  const Controller_Hero* hero = controller_Hero.Get();
  const std::string& key = hero ? hero->HeroName : heroName;
  // Counted before the trigger runs, so a skill that then declines to act is in the tally too.
  if (GameManager* gm = GameManager::Instance()) ++gm->skillsFired[key];
  TriggerHeroSkill();
}

void HeroSkillEvent::Update() {
  Controller_Hero* hero = controller_Hero.Get();
  // Until the skill level is bought the whole cycle stands still, cooldown included.
  if (!hero || !hero->IsLevel_Skill) return;
  switch (skillState) {
    case SkillState::InSkillTime:
      InSkillTime();
      return;
    case SkillState::InSkillDetection:
      InSkillRaycastDetection();
      return;
    case SkillState::InCD:
      CurrentSkillCD += eng::Time::deltaTime;
      if (CurrentSkillCD >= skillCD) {
        skillState = SkillState::InSkillDetection;
        // Time beyond the cooldown is dropped: with a cooldown of 5, reaching 5.01 restarts from
        // 0, not 0.01. Detection begins on the next frame.
        CurrentSkillCD = 0;
      }
      return;
  }
}

}  // namespace game
