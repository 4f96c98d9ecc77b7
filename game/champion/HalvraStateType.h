#pragma once
#include <cstdint>

namespace game {

/// The champion's states, one state object each (HalvraController registers them in this
/// order).
enum class HalvraStateType : int32_t {
  Idle = 0,
  BUGMove = 1,  // a short walk left that keeps an idle champion inside the search limit
  Move = 2,
  Exit = 3,
  AttackManager = 4,
  FristAtk1 = 5,
  FristAtk2 = 6,
  FristAtk3 = 7,
  SecondAtk1 = 8,
  SecondAtk2 = 9,
  SecondAtk3 = 10,
};

inline constexpr int kHalvraStateCount = 11;

/// The enumerator's name, or nullptr for a value without one.
const char* ToString(HalvraStateType state);

}  // namespace game
