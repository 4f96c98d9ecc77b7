#pragma once
#include "game/champion/HalvraBaseState.h"

namespace game {

/// Stands and looks for a target every frame; right of x 2.5 it walks left now and then.
class HalvraIdle : public HalvraBaseState {
 public:
  static constexpr float kRightEdgeX = 2.5f;
  static constexpr float kSecondsBeforeWalk = 2;
  static constexpr float kLongPause = 3;  // a stay this long restarts the combos

  void Enter() override;
  void StateUpdate() override;
  void Exit() override;
};

}  // namespace game
