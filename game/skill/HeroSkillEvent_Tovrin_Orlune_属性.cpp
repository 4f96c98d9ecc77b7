/*
 * Runs a timer in Update, apart from the skill states, and drops a sun at the hero each time the
 * interval is reached. The extra sun comes from a coroutine, so the timer does not wait for it.
 */
#include "game/skill/HeroSkillEvent_Tovrin_Orlune_属性.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/hero/Controller_Hero.h"
#include "game/skill/HeroSkillEvent.h"
#include "game/skill/SkillQueries.h"

namespace game {

void HeroSkillEvent_Tovrin_Orlune_属性::Awake() { _controller_Hero = GetComponent<Controller_Hero>(); }

void HeroSkillEvent_Tovrin_Orlune_属性::Update() {
  CurrentTime += eng::Time::deltaTime;
  if (!HeroSkillEvent::Reached(CurrentTime, kInterval)) return;
  SpawnSun_TriggerHeroSkill();
  CurrentTime = 0;  // the remainder is dropped
}

void HeroSkillEvent_Tovrin_Orlune_属性::SpawnSun_TriggerHeroSkill() {
  eng::Vector3 p = transform().position();
  // Fixed once for both suns, so the second appears where the first did even if the hero has moved
  // meanwhile.
  eng::Vector3 at{p.x, p.y, kSunZ};
  Drop(at);
  if (Controller_Hero* hero = _controller_Hero.Get(); hero && hero->IsLevel_Attribute)
    StartRoutine(SpawnSun(kSecondSunDelay, at));
}

eng::Routine HeroSkillEvent_Tovrin_Orlune_属性::SpawnSun(float time, eng::Vector3 pos) {
  co_await eng::WaitForSeconds{time};
  Drop(pos);
}

void HeroSkillEvent_Tovrin_Orlune_属性::Drop(eng::Vector3 pos) const { SkillQueries::Release(sun, pos); }

}  // namespace game
