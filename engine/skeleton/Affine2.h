#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

/// A 2D affine map [a b x; c d y]: bone poses and the object-to-world step of a skeleton.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  /// Maps a point.
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  /// This map applied after o (this ∘ o).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
  }
  /// Scale first, then rotate (degrees, counter-clockwise), then translate.
  static Affine2 FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
    float r = rotationDegrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, translation.x, translation.y};
  }
};

}  // namespace eng
