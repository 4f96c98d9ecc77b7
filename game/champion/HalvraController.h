#pragma once
#include <optional>

#include "game/champion/HalvraStateType.h"
#include "game/framework/FSMStateMachine.h"

namespace game {

/// The summoned champion's behaviour: one state object per HalvraStateType. It needs a
/// DataController and a HeroSpineAnimation on the same object, added before it, because
/// its set-up hands both to every state and puts the machine into Idle at creation.
class HalvraController : public GD::FSM::FSMStateMachine<HalvraStateType> {
 public:
  /// The current state (none before set-up); for the driver and tests.
  std::optional<HalvraStateType> CurrentStateType();

 protected:
  void RegistrationState() override;
  void AssignObjectToState() override;
};

}  // namespace game
