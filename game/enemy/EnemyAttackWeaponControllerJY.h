#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The slash effect of the melee enemies: one pooled template for both elite kinds, showing
/// the picture of the kind that struck. It deals no damage (the enemy already has) and the
/// template is expected to end itself.
class EnemyAttackWeaponControllerJY : public eng::Component {
 public:
  eng::Ref<eng::GameObject> iamgeEnemy_Thornvale;
  eng::Ref<eng::GameObject> iamgeEnemy_Crestmaw;

  /// Shows the picture of the attacking enemy key; other keys show none.
  void Init(const std::string& name);
  void OnDisable() override;
};

}  // namespace game
