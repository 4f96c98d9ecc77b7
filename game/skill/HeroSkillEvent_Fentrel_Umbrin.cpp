#include "game/skill/HeroSkillEvent_Fentrel_Umbrin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Fentrel_Umbrin::InSkillRaycastDetection() {
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(AimPoint(), {1, 0}, rayDistance_Fentrel_Umbrin, targetLayer);
  isSkillOK = static_cast<bool>(hit);
  if (hit) _tar = &hit.collider->transform();
}

void HeroSkillEvent_Fentrel_Umbrin::TriggerHeroSkill() {
  isSkillOK = false;
  eng::Transform* target = _tar.Get();
  if (!target) {
    // Fired without ever having seen an enemy: there is nothing to leap at or strike.
    skillState = SkillState::InCD;
    _isAttack = true;
    return;
  }
  skillState = SkillState::InSkillTime;
  SetMoveData_抛物线移动(target->position());
  _isAttack = false;
}

void HeroSkillEvent_Fentrel_Umbrin::SetMoveData_抛物线移动(eng::Vector3 to) {
  // The hero keeps its own depth: only the spot on the field matters.
  endPoint = {to.x, to.y, transform().position().z};
}

void HeroSkillEvent_Fentrel_Umbrin::InSkillTime() {
  // The skeleton plays faster from here on; the move keeps its own speed.
  Controller_Hero* hero = controller_Hero.Get();
  if (HeroSpineAnimation* anim = hero ? hero->HeroSpineAnimation.Get() : nullptr)
    anim->SetSpineAimationSpeed(kAnimationSpeed);
  if (_isAttack) return;
  Move_抛物线移动();
}

void HeroSkillEvent_Fentrel_Umbrin::Move_抛物线移动() {
  eng::Vector3 here = eng::Vector3::MoveTowards(transform().position(), endPoint, kMoveSpeed * eng::Time::deltaTime);
  transform().SetPosition(here);
  if (eng::Vector3::Distance(here, endPoint) >= kLandDistance) return;
  const CardData* card = CurrentCard();
  float atk = card ? card->Atk : 0;
  // The target is struck wherever it has walked to; others at the landing spot are not.
  if (eng::Transform* target = _tar.Get())
    if (auto* enemy = target->gameObject().GetComponent<Controller_Enemy>()) enemy->BeHit(atk);
  skillState = SkillState::InCD;
  Controller_Hero* hero = controller_Hero.Get();
  if (DataController* data = hero ? hero->MyDataController.Get() : nullptr) data->BeHit(std::trunc(atk));
  SkillQueries::Release(vfx, here);
  _isAttack = true;
  PlaySound("HeroCard_Fentrel_Umbrin", "Umbrin攻击.MP3");
}

}  // namespace game
