/*
 * Reads the owner's bar length and state according to the bar type, then updates the image scale
 * and the children's visibility only where they changed.
 */
#include "game/hero/HealthValueBarController.h"

#include <bit>
#include <cstdint>

#include "game/enemy/Controller_Enemy.h"
#include "game/hero/Controller_Hero.h"

namespace game {

void HealthValueBarController::Update() {
  // Starting from the last value keeps the bar's length when the owner is gone or the type has no
  // owner to read.
  float value = spriteHeight;
  bool dying = false;
  switch (healthValueType) {
    case HealthValueBarType::Enemy:
      if (Controller_Enemy* e = enemyController.Get()) {
        value = e->healthBarLength;
        dying = e->state == State_Easy::Die;
      }
      currentHealthBarLenght = value;
      break;
    case HealthValueBarType::Hero:
      if (Controller_Hero* h = heroController.Get()) {
        value = h->healthBarLength;
        dying = h->state == State_Easy::Die;
      }
      currentHealthBarLenght = value;
      break;
    case HealthValueBarType::DefensiveTower:
      break;
  }
  spriteHeight = value;
  // Bit for bit, as the transform compares: -0 after 0 is still written.
  if (eng::GameObject* image = healthImage.Get();
      image && (scaledImage_.Get() != image || std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(scaledY_))) {
    eng::Transform& t = image->transform();
    t.SetLocalScale({t.localScale.x, value, 0});
    scaledImage_ = image;
    scaledY_ = value;
  }
  // Only the children are switched, not this object, so Update can go on running and show them
  // again once the owner leaves Die.
  if (bool show = !dying; show != shown) {
    shown = show;
    for (eng::Transform* child : transform().children()) child->gameObject().SetActive(show);
  }
}

}  // namespace game
