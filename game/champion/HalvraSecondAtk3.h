#pragma once
#include "game/champion/HalvraAtk.h"

namespace game {

/// Form 2, closing blow: a heavy smash, with a shock wave a stride ahead.
class HalvraSecondAtk3 : public HalvraAtk {
 public:
  void Enter() override;
  void Exit() override;
  void OnHeroAttack() override;
};

}  // namespace game
