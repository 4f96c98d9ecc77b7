#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The removal tool: follows the pointer while shown and hides at the next left release;
// a hero under the pointer at that moment removes itself. Runs after the heroes so that
// they still see the tool on the release frame.
class RemoveHero : public eng::Component {
 public:
  eng::Vector3 mouseWorldPos;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
