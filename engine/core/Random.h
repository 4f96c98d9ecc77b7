#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

/// The one seedable generator of the game; the same seed and calls give the same numbers.
class Random {
 public:
  static void InitState(uint64_t seed);
  /// Uniform in [0, 1], both ends included.
  static float value();
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform int in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  /// A point inside the unit circle (uniform by area).
  static Vector2 insideUnitCircle();

 private:
  static uint32_t Next();
};

}  // namespace eng
