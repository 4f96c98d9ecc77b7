#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

// Helpers shared by the painted backdrops (battlefield, title screen): cheap deterministic value
// noise so grass, stone and sky are not flat, and colour blends clamped to the displayable range.
namespace content::paint {

inline float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

inline float Noise(float x, float y) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = Hash(xi, yi), b = Hash(xi + 1, yi), c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

inline eng::Color Mix(eng::Color a, eng::Color b, float t) { return eng::Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

inline eng::Color Shade(eng::Color c, float k) {
  return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f), c.a};
}

}  // namespace content::paint
