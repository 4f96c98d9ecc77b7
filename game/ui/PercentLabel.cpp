#include "game/ui/PercentLabel.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string PercentLabel(float value) {
  // Single precision on purpose: 0.575f × 100 is exactly 57.5 there, which shows 58.
  const float percent = value * 100.0f;
  if (!std::isfinite(percent)) return "0";
  return std::to_string(static_cast<long long>(std::nearbyint(std::clamp(percent, -1e9f, 1e9f))));
}

}  // namespace game
