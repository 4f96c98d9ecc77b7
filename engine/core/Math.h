/*
 * Small value types for vectors, colours and rectangles, with float helpers in Mathf. Arithmetic
 * operators return new values; only += and -= change their left side. Vector2 and Vector3 convert
 * to each other implicitly, so either can be passed where the other is expected. Lerp on vectors
 * and colours takes t as given, while Mathf::Lerp clamps it to 0..1.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

// A pair of floats that starts at zero and is passed by value.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares the components exactly, with no tolerance; computed results may differ in the last
  // bits.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  Vector2 Normalized() const {
    float m = Magnitude();
    // Vectors of length 1e-5 or less give zero, which avoids dividing by nothing. (3,4) has length
    // 5 and gives (0.6,0.8).
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance past b.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  /// Moves a towards b by at most maxDelta, never overshooting.
  static Vector2 MoveTowards(Vector2 a, Vector2 b, float maxDelta);
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 turns into a Vector3 on the plane z = 0 wherever one is needed.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  // Drops z without notice: a Vector3 passed to Vector2::Distance is measured in x and y only.
  constexpr operator Vector2() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    float m = Magnitude();
    // The same short-length rule as Vector2, with z counted in the length.
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  /// Moves a towards b by at most maxDelta, never overshooting.
  static Vector3 MoveTowards(Vector3 a, Vector3 b, float maxDelta);
  // Multiplies component by component: (1,2,3) and (2,2,2) give (2,4,6).
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Colour with components in 0..1.
struct Color {
  // A default colour is opaque white, which leaves another colour unchanged when multiplied with
  // it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel, alpha included, so two half-transparent colours give alpha 0.25.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t) {
    // Alpha is blended like the other channels, and t outside 0..1 can take components out of
    // range.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  /// Parses "#rrggbb" or "#rrggbbaa"; returns fallback on any other text.
  static Color FromHex(const char* hex, Color fallback = White());
};

/// Axis-aligned rectangle given by its minimum corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two neighbouring rects is
  // in both.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // True when both rects have area and share some of it; touching edges do not count.
  bool Overlaps(const Rect& o) const {
    // The strict comparisons leave out touching edges: x 0 with width 2 and x 2 with width 2 fail
    // on 2 < 2.
    return width > 0 && height > 0 && o.width > 0 && o.height > 0 && x < o.xMax() && o.x < xMax() && y < o.yMax() &&
           o.y < yMax();
  }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
// Multiply degrees by this to get radians: 180 gives PI.
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float MaxValue = std::numeric_limits<float>::max();
// lo must not be greater than hi, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Clamping t keeps the result between a and b: from 10 to 20, a t of 3 gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// With d of 3, 2 moves towards 10 as 5, while 9 is within reach and lands exactly on 10.
inline float MoveTowards(float a, float b, float d) { return std::fabs(b - a) <= d ? b : a + (b > a ? d : -d); }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude but never drops below 1e-5. Around 1000 it is
  // about 0.01, so 1000 and 1000.005 match, while 1 and 1.005 do not.
  return std::fabs(a - b) < 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b)));
}
/// Rounds to the nearest integer, ties to even.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace Mathf

}  // namespace eng
