#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Controller_Enemy;
class Controller_Hero;

enum class HealthValueBarType : int32_t { Enemy = 0, Hero = 1, DefensiveTower = 2 };

/// A health bar over a hero or an enemy: every frame the bar image's y scale becomes the
/// owner's health share × 5 (its healthBarLength). While the owner is dying the bar's
/// pictures (the children of its object) are hidden, so an empty bar does not hang over a
/// falling body; a pooled enemy that walks again shows its bar again. The bar owns its image's
/// y and z scale: it writes them only when the value or the image differs from its last
/// write, so the many bars whose owner is unhurt never touch their image.
class HealthValueBarController : public eng::Component {
 public:
  HealthValueBarType healthValueType = HealthValueBarType::Enemy;
  eng::Ref<Controller_Enemy> enemyController;
  eng::Ref<Controller_Hero> heroController;
  eng::Ref<eng::GameObject> healthImage;
  float currentHealthBarLenght = 5;
  float spriteHeight = 5;

  void Update() override;
  bool IsShown() const { return shown; }

 private:
  bool shown = true;
  eng::Ref<eng::GameObject> scaledImage_;  // the image and y scale of the last write
  float scaledY_ = 0;
};

}  // namespace game
