#pragma once
#include "game/champion/HalvraAtk.h"

namespace game {

/// Form 1, closing blow: the shield slammed down, with a shock wave ahead of it.
class HalvraFristAtk3 : public HalvraAtk {
 public:
  void Enter() override;
  void Exit() override;
  void OnHeroAttack() override;
  void OnPlaySFX() override;
};

}  // namespace game
