/*
 * Builds the champion's state table and starts the machine. RegistrationState creates the state
 * objects; AssignObjectToState then walks that table, so it has to come second, gives the states
 * their components and enters Idle. From there the states choose their successors themselves
 * through ChangeState.
 */
#include "game/champion/HalvraController.h"

#include <memory>

#include "game/champion/HalvraAtkManager.h"
#include "game/champion/HalvraBUGMove.h"
#include "game/champion/HalvraExit.h"
#include "game/champion/HalvraFristAtk1.h"
#include "game/champion/HalvraFristAtk2.h"
#include "game/champion/HalvraFristAtk3.h"
#include "game/champion/HalvraIdle.h"
#include "game/champion/HalvraMove.h"
#include "game/champion/HalvraSecondAtk1.h"
#include "game/champion/HalvraSecondAtk2.h"
#include "game/champion/HalvraSecondAtk3.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"

namespace game {

void HalvraController::RegistrationState() {
  AddState(HalvraStateType::Idle, std::make_unique<HalvraIdle>());
  AddState(HalvraStateType::BUGMove, std::make_unique<HalvraBUGMove>());
  AddState(HalvraStateType::Move, std::make_unique<HalvraMove>());
  AddState(HalvraStateType::Exit, std::make_unique<HalvraExit>());
  // This object also holds the combo counters, which the form-1 attacks and ResetCombos look up by
  // this identifier.
  AddState(HalvraStateType::AttackManager, std::make_unique<HalvraAtkManager>());
  AddState(HalvraStateType::FristAtk1, std::make_unique<HalvraFristAtk1>());
  AddState(HalvraStateType::FristAtk2, std::make_unique<HalvraFristAtk2>());
  AddState(HalvraStateType::FristAtk3, std::make_unique<HalvraFristAtk3>());
  AddState(HalvraStateType::SecondAtk1, std::make_unique<HalvraSecondAtk1>());
  AddState(HalvraStateType::SecondAtk2, std::make_unique<HalvraSecondAtk2>());
  AddState(HalvraStateType::SecondAtk3, std::make_unique<HalvraSecondAtk3>());
}

void HalvraController::AssignObjectToState() {
  auto* data = GetComponent<DataController>();
  auto* animation = GetComponent<HeroSpineAnimation>();
  // Without them no state could act, so the machine is left without a current state.
  if (!data || !animation) {
    eng::Log::Error("HalvraController: '" + gameObject().name +
                    "' needs a DataController and a HeroSpineAnimation; the champion stands still");
    return;
  }
  // The table is ordered by identifier, which is the order of registration.
  for (auto& [id, state] : StateMachineTable)
    if (auto* halvra = dynamic_cast<HalvraBaseState*>(state.get())) {
      // The components go in first, so that InitializeState can already use them.
      halvra->InitializeBaseState(data, animation);
      halvra->InitializeState();
    }
  // Comes after the loop because the states' Enter methods use the animation and data references
  // set there.
  ChangeState(HalvraStateType::Idle);
}

std::optional<HalvraStateType> HalvraController::CurrentStateType() {
  for (auto& [id, state] : StateMachineTable)
    if (IsCurrentState(id)) return id;
  // Reached when no state has been entered, as after the early return for a missing component.
  return std::nullopt;
}

}  // namespace game
