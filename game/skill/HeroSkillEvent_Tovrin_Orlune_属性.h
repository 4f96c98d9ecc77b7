#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class Controller_Hero;

// The sun producer's own sun: one collectible sun every 13 s from the moment the hero
// stands, bought skill or not; with the attribute level a second one half a second later.
class HeroSkillEvent_Tovrin_Orlune_属性 : public eng::Component {
 public:
  static constexpr float kInterval = 13;
  static constexpr float kSecondSunDelay = 0.5f;
  static constexpr float kSunZ = -5;  // in front of the heroes, where the pointer finds it first

  const eng::Prefab* sun = nullptr;  // the collectible sun; set on the template
  float CurrentTime = 0;             // since the last sun

  void Awake() override;
  void Update() override;

  // Drops one sun now and, at the attribute level, a second at the same spot 0.5 s later.
  void SpawnSun_TriggerHeroSkill();

 private:
  // Waits, then drops a sun at pos; dropped with the hero if it is removed meanwhile.
  eng::Routine SpawnSun(float time, eng::Vector3 pos);
  void Drop(eng::Vector3 pos) const;

  eng::Ref<Controller_Hero> _controller_Hero;
};

}  // namespace game
