#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Renderer;
}

namespace game {

// An effect that deactivates itself (returning to its pool) a fixed time after it is shown.
class Controller_VFX : public eng::Component {
 public:
  float coolDowns = 5;  // lifetime, seconds of game time
  float currentCoolDowns = 0;

  // Puts the effect's renderer on a sorting layer and order.
  void SetSorting(const std::string& sortingLayer, int sortingOrder);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  eng::Ref<eng::Renderer> _renderer;
};

}  // namespace game
