#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class SortingGroup;
}

namespace game {

class Controller_Enemy;

/// The Thornvale's guard: once per life, at half its reference health, it goes into its
/// skill and for 5 s single-target hero hits from its own row pass through it.
class EnemySkill_Thornvale : public eng::Component {
 public:
  static constexpr float kHealthShare = 0.5f;
  static constexpr float kGuardSeconds = 5;

  eng::Ref<Controller_Enemy> _controllerEnemy;
  float EnemyMaxHealth = 0;
  bool IsSkillTime = false;
  float _currentSkillTime = 0;
  bool isUse = false;
  eng::Ref<eng::GameObject> vfx;
  eng::Ref<eng::SortingGroup> _sortingGroup;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
