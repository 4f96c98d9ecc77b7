#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"

namespace game {

class Controller_Enemy;

/// The Crestmaw's dash: once per life, at a share of its reference health, it charges along
/// its row and stops at the first hero it reaches, dealing that hero a heavy blow.
class EnemySkill_Crestmaw : public eng::Component {
 public:
  static constexpr float kRayLength = 0.3f;

  eng::Ref<Controller_Enemy> _controllerEnemy;
  float healthThreshold = 0.5f;            // 血量低于最大值的百分之多少时触发
  float skillDistance = 2;                 // 突进距离
  float skillSpeed = 1.5f;                 // 突进速度（单位：米/秒）
  int skillDamage = 333;                   // 造成伤害
  int targetLayer = eng::LayerMask::kAll;  // 检测目标的 LayerMask
  bool useFacingDirection = false;         // 是否根据朝向决定突进方向（默认朝向左）
  float _maxHealth = 0;
  bool _hasTriggered = false;
  bool _isSkillActive = false;
  eng::Ref<eng::GameObject> vfx;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Arm();
  eng::BoxCollider2D* FindTargetAhead(eng::Vector2 origin, eng::Vector2 direction) const;
  eng::Routine Dash();
};

}  // namespace game
