#pragma once
#include "game/champion/HalvraAtk.h"

namespace game {

/// Form 1, second blow: a low sweep of the shield.
class HalvraFristAtk2 : public HalvraAtk {
 public:
  void Enter() override;
  void Exit() override;
  void OnHeroAttack() override;
};

}  // namespace game
