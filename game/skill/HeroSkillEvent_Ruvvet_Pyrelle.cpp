/*
 * Explodes after a short fuse. Detection sets the ready flag, the trigger shows the blast and
 * starts the coroutine, and the coroutine runs the damage step before it switches to cooldown.
 */
#include "game/skill/HeroSkillEvent_Ruvvet_Pyrelle.h"

#include <cmath>

#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Ruvvet_Pyrelle::InSkillRaycastDetection() { NineSquareGridDetection(); }

void HeroSkillEvent_Ruvvet_Pyrelle::NineSquareGridDetection() {
  for (Controller_Enemy* enemy : SkillQueries::NineCellBox(AimPoint(), targetLayer))
    SkillQueries::AddOnce(enemies_NineSquareGrid, enemy);
  // It goes off with or without enemies near it.
  isSkillOK = true;
}

void HeroSkillEvent_Ruvvet_Pyrelle::TriggerHeroSkill() {
  isSkillOK = false;
  if (eng::GameObject* blast = vfxsKILL.Get()) blast->SetActive(true);
  skillState = SkillState::InSkillTime;
  PlaySound("HeroCard_Ruvvet_Pyrelle", "Pyrelle攻击.MP3");
  StartRoutine(EndSkill_Ruvvet_Pyrelle(kFuseSeconds));
}

eng::Routine HeroSkillEvent_Ruvvet_Pyrelle::EndSkill_Ruvvet_Pyrelle(float time) {
  co_await eng::WaitForSeconds{time};
  enemies_NineSquareGrid.clear();
  Skill_Boom();
  skillState = SkillState::InCD;
}

void HeroSkillEvent_Ruvvet_Pyrelle::Skill_Boom() {
  const CardData* card = CurrentCard();
  // Read when the fuse has run out, so a change of attack during the fuse counts; with no card the
  // blast deals 0.
  float atk = card ? card->Atk : 0;
  // Those standing in the box now: an enemy that left during the fuse is spared.
  for (Controller_Enemy* enemy : SkillQueries::NineCellBox(AimPoint(), targetLayer)) enemy->BeHit(atk);
  Controller_Hero* hero = controller_Hero.Get();
  // The hero's share loses its fraction while the enemies' does not: an attack of 12.5 costs the
  // hero 12.
  if (DataController* data = hero ? hero->MyDataController.Get() : nullptr) data->BeHit(std::trunc(atk));
}

}  // namespace game
