#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/champion/HalvraBaseState.h"

namespace game {

class Controller_Enemy;

/// Chooses the next attack of the champion's form from its combo counter. The counters live
/// here for as long as the champion does; the attacks advance them as they end.
class HalvraAtkManager : public HalvraBaseState {
 public:
  int32_t AtkCombo1 = 1;  // next form-1 attack: 1, 2 or 3
  int32_t AtkCombo2 = 1;  // next form-2 attack: 1, 2 or 3

  void Enter() override;

 private:
  eng::Ref<Controller_Enemy> _enemyController;
};

}  // namespace game
