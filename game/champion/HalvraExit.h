#pragma once
#include "game/champion/HalvraBaseState.h"

namespace game {

/// The meter is empty: one last pass of the idle animation, then the champion is gone.
class HalvraExit : public HalvraBaseState {
 public:
  void Enter() override;
  void StateUpdate() override;
};

}  // namespace game
