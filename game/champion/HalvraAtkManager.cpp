/*
 * Passes straight through on entry: with a target it switches to the attack that the form's
 * counter names, without one to Idle. The counter is read here but not changed.
 */
#include "game/champion/HalvraAtkManager.h"

#include "game/hero/DataController.h"

namespace game {

void HalvraAtkManager::Enter() {
  HalvraBaseState::Enter();
  DataController* data = MyDataController.Get();
  if (!data || !data->NearestEnemy) {
    StateMachine->ChangeState(HalvraStateType::Idle);
    return;
  }
  static constexpr HalvraStateType kForm1[] = {HalvraStateType::FristAtk1, HalvraStateType::FristAtk2,
                                               HalvraStateType::FristAtk3};
  static constexpr HalvraStateType kForm2[] = {HalvraStateType::SecondAtk1, HalvraStateType::SecondAtk2,
                                               HalvraStateType::SecondAtk3};
  // A counter outside 1..3, or no form at all, chooses nothing: the machine stays here.
  if (data->IsFristState) {
    // Counters start at 1 and the table at 0: AtkCombo1 = 2 takes kForm1[1], which is FristAtk2.
    if (AtkCombo1 >= 1 && AtkCombo1 <= 3) StateMachine->ChangeState(kForm1[AtkCombo1 - 1]);
  } else if (data->IsSecondState) {
    if (AtkCombo2 >= 1 && AtkCombo2 <= 3) StateMachine->ChangeState(kForm2[AtkCombo2 - 1]);
  }
}

}  // namespace game
