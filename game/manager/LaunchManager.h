#pragma once
#include "engine/core/Component.h"

namespace game {

// Waits a tenth of a second of scaled time, then loads the scene after the launch scene.
class LaunchManager : public eng::Component {
 public:
  float launchTime = 0;

  void Update() override;
};

}  // namespace game
