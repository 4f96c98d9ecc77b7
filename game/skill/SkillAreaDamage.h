#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace game {

class HeroSkillEvent;

// A skill object that, while it is shown, hurts every enemy in its area by its skill's value:
// at once when it appears, then once every interval.
class SkillAreaDamage : public eng::Component {
 public:
  eng::Vector2 size{1, 1};  // the area, centred on the object plus offset
  eng::Vector2 offset;
  float interval = 1;
  int targetLayer = 0;                     // enemy bodies
  eng::Ref<HeroSkillEvent> source;         // its skillValue is the damage
  const eng::Prefab* hitEffect = nullptr;  // released on each enemy hurt (optional)

  void OnEnable() override;
  void Update() override;

  // One bite: every enemy in the area, once each.
  void Strike();

 private:
  float sinceStrike_ = 0;
};

}  // namespace game
