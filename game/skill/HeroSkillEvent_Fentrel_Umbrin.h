#pragma once
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

// The crusher: waits for an enemy right in front of it, moves onto the spot where that enemy
// stood when the skill fired, strikes it wherever it is by then, and pays its own attack in
// health for the blow.
class HeroSkillEvent_Fentrel_Umbrin : public HeroSkillEvent {
 public:
  static constexpr float kMoveSpeed = 3;  // units per second
  static constexpr float kLandDistance = 0.1f;
  static constexpr float kAnimationSpeed = 1.5f;

  float rayDistance_Fentrel_Umbrin = 1;
  eng::Ref<eng::Transform> _tar;     // the enemy found by the detection
  const eng::Prefab* vfx = nullptr;  // impact effect
  eng::Vector3 startPoint;
  eng::Vector3 endPoint;  // where it lands
  eng::Vector3 controlPoint;
  float elapsedTime = 0;
  bool _isAttack = false;  // the strike has landed

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;

  void SetMoveData_抛物线移动(eng::Vector3 endPoint);
  void Move_抛物线移动();
};

}  // namespace game
