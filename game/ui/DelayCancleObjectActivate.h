#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

namespace game {

// Hides its object a fixed time after it is shown. In interface mode it is a cover whose
// image fill drains from full to empty over that time (a card's cooldown) and then hides.
class DelayCancleObjectActivate : public eng::Component {
 public:
  float coolDowns = 5;  // seconds of game time; the card bar sets the card's cooldown
  float currentCoolDowns = 0;
  bool isUI = false;
  eng::Ref<eng::Image> image_CoolDowns;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refill();
};

}  // namespace game
