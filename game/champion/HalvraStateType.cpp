/*
 * Maps each state to its name, spelled as in the enum, through a switch without a default.
 */
#include "game/champion/HalvraStateType.h"

namespace game {

const char* ToString(HalvraStateType state) {
  switch (state) {
    case HalvraStateType::Idle:
      return "Idle";
    case HalvraStateType::BUGMove:
      return "BUGMove";
    case HalvraStateType::Move:
      return "Move";
    case HalvraStateType::Exit:
      return "Exit";
    case HalvraStateType::AttackManager:
      return "AttackManager";
    case HalvraStateType::FristAtk1:
      return "FristAtk1";
    case HalvraStateType::FristAtk2:
      return "FristAtk2";
    case HalvraStateType::FristAtk3:
      return "FristAtk3";
    case HalvraStateType::SecondAtk1:
      return "SecondAtk1";
    case HalvraStateType::SecondAtk2:
      return "SecondAtk2";
    case HalvraStateType::SecondAtk3:
      return "SecondAtk3";
  }
  // Reached by a value cast from a number outside 0 to 10, so a caller must test the result before
  // using it as a string. With no default label, compilers can warn about an enumerator that lacks
  // a case.
  return nullptr;
}

}  // namespace game
