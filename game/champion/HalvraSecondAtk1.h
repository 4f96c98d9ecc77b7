#pragma once
#include "game/champion/HalvraAtk.h"

namespace game {

/// Form 2, first blow: a sweep of the greatsword.
class HalvraSecondAtk1 : public HalvraAtk {
 public:
  void Enter() override;
  void Exit() override;
  void OnHeroAttack() override;
};

}  // namespace game
