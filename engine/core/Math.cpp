/*
 * Holds the vector steps and the hex colour parser that Math.h declares.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace eng {

Vector2 Vector2::MoveTowards(Vector2 a, Vector2 b, float maxDelta) {
  Vector2 d = b - a;
  float m = d.Magnitude();
  // A target within reach is returned exactly, and a tiny distance never becomes a divisor. From
  // (0,0) to (3,4) with maxDelta 1 the result is (0.6,0.8).
  if (m <= maxDelta || m < 1e-7f) return b;
  return a + d / m * maxDelta;
}

Vector3 Vector3::MoveTowards(Vector3 a, Vector3 b, float maxDelta) {
  Vector3 d = b - a;
  float m = d.Magnitude();
  if (m <= maxDelta || m < 1e-7f) return b;
  return a + d / m * maxDelta;
}

Color Color::FromHex(const char* hex, Color fallback) {
  if (!hex || hex[0] != '#') return fallback;
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return fallback;
  char* end = nullptr;
  unsigned long v = std::strtoul(hex + 1, &end, 16);
  if (*end != '\0') return fallback;
  // Six digits get full alpha: ff8000 becomes ff8000ff.
  if (n == 6) v = (v << 8) | 0xff;
  return {((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f, (v & 0xff) / 255.f};
}

}  // namespace eng
