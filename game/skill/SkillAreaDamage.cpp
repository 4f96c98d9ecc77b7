/*
 * Deals repeated area damage: enabling primes the timer, Update counts game time, and a due strike
 * overlaps a box, reduces its colliders to distinct enemies and hits each of them.
 */
#include "game/skill/SkillAreaDamage.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/skill/HeroSkillEvent.h"
#include "game/skill/SkillQueries.h"

namespace game {

// Starting from a full interval instead of zero makes the first strike due immediately, also when
// the object is shown again.
void SkillAreaDamage::OnEnable() { sinceStrike_ = interval; }

void SkillAreaDamage::Update() {
  sinceStrike_ += eng::Time::deltaTime;
  if (!HeroSkillEvent::Reached(sinceStrike_, interval)) return;
  sinceStrike_ = 0;
  Strike();
}

void SkillAreaDamage::Strike() {
  const HeroSkillEvent* skill = source.Get();
  if (!skill) return;
  eng::Vector3 p = transform().position();
  std::vector<Controller_Enemy*> hit;
  for (eng::BoxCollider2D* c : eng::Physics2D::OverlapBoxAll({p.x + offset.x, p.y + offset.y}, size, 0, targetLayer)) {
    auto* enemy = c->gameObject().GetComponent<Controller_Enemy>();
    // An enemy with two colliders in the box comes up twice; the second is skipped here.
    if (!enemy || std::find(hit.begin(), hit.end(), enemy) != hit.end()) continue;
    hit.push_back(enemy);
    enemy->BeHit(skill->skillValue);
    if (hitEffect) SkillQueries::Release(hitEffect, enemy->transform().position());
  }
}

}  // namespace game
