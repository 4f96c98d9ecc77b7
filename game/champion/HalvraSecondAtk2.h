#pragma once
#include "game/champion/HalvraAtk.h"

namespace game {

/// Form 2, second blow: a charged upward cut; its effect shows as it ends.
class HalvraSecondAtk2 : public HalvraAtk {
 public:
  void Enter() override;
  void Exit() override;
};

}  // namespace game
