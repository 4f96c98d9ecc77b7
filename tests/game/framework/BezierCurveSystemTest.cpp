/*
 * Compares quadratic and cubic curve points from both curve classes with values worked out by
 * hand; parameters below 0 or above 1 must give the start or end point.
 */
#include <gtest/gtest.h>

#include "game/framework/BezierCurveSystem.h"

namespace {

using eng::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BezierCurveSystemTest, QuadraticPoints) {
  const Vector3 start{0, 0, 0}, end{2, 0, 0}, control{1, 2, 0};
  // At 0.25 the weights are 0.5625, 0.375 and 0.0625, so x = 0.375 + 0.125 = 0.5 and y = 0.75.
  struct Case {
    float by;
    Vector3 expected;
  } cases[] = {{0.5f, {1, 1, 0}}, {0, start}, {1, end}, {-1, start}, {2, end}, {0.25f, {0.5f, 0.75f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    ExpectNear(game::BezierCurveSystem::QuadraticPoint(start, end, control, c.by), c.expected);
    ExpectNear(game::BezierCurve::QuadraticPoint(start, end, control, c.by), c.expected);
  }
}

TEST(BezierCurveSystemTest, CubicPoints) {
  const Vector3 start{0, 0, 0}, end{3, 0, 0}, c1{1, 3, 0}, c2{2, 3, 0};
  // At 0.5 the control points weigh 0.375 each, so y = 2 * 0.375 * 3 = 2.25.
  struct Case {
    float t;
    Vector3 expected;
  } cases[] = {{0.5f, {1.5f, 2.25f, 0}}, {-1, start}, {2, end}, {0, start}, {1, end}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(game::BezierCurveSystem::CubicPoint(start, end, c1, c2, c.t), c.expected);
    ExpectNear(game::BezierCurve::CubicPoint(start, end, c1, c2, c.t), c.expected);
  }
}

}  // namespace
