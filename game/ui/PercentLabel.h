#pragma once
#include <string>

namespace game {

// A volume as the menus show it next to their sliders: value × 100 computed in single
// precision, rounded to the nearest integer with ties to even, as plain digits (0.125 shows
// 12, 0.575 shows 58, 1 shows 100).
std::string PercentLabel(float value);

}  // namespace game
