/*
 * Every random number comes from one shared four-word state: Next advances it, value scales a draw
 * to a float, and the Range overloads and insideUnitCircle build on those. All callers draw from a
 * single sequence, so adding or dropping one call shifts every later result.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
// xoshiro128**: small, fast and identical on every platform, unlike the std distributions.
uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s[0] = static_cast<uint32_t>(a);
  s[1] = static_cast<uint32_t>(a >> 32);
  s[2] = static_cast<uint32_t>(b);
  s[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero under the xors and shifts in Next, and return 0 from then
  // on.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::Next() {
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * value();
  // Guard against rounding past the upper end.
  if (min <= max) return v > max ? max : v;
  // Reached when min > max: v then runs downwards from min, so max is the lower end to hold.
  return v < max ? max : v;
}

int Random::Range(int min, int max) {
  // An empty range takes no draw, so the sequence does not move.
  if (max <= min) return min;
  // Widened first, as max - min can exceed an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales the draw to 0..span - 1 without a modulo: with span 6, a draw of 0x80000000 gives 3.
  uint64_t r = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

// Draws points in the square until one falls inside the circle, so the number of draws used varies
// from call to call.
Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

}  // namespace eng
