#pragma once
#include "engine/core/Component.h"

namespace game {

/// Effect objects with two alternative pictures, children "C" and "X": each time the effect
/// is shown one of the two is picked at random.
class AttackFB : public eng::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
