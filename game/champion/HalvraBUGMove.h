#pragma once
#include "game/champion/HalvraBaseState.h"

namespace game {

/// A walk of about a second to the left, so that an idle champion does not stay beyond the
/// search limit where it could never see an enemy.
class HalvraBUGMove : public HalvraBaseState {
 public:
  static constexpr float kWalkSeconds = 1;

  void Enter() override;
  void StateUpdate() override;
  void Exit() override;
};

}  // namespace game
