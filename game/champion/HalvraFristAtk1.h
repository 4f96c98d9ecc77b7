#pragma once
#include "game/champion/HalvraAtk.h"

namespace game {

/// Form 1, first blow: a shield bash.
class HalvraFristAtk1 : public HalvraAtk {
 public:
  void Enter() override;
  void Exit() override;
  void OnHeroAttack() override;
};

}  // namespace game
