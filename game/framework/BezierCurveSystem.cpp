/*
 * Evaluates curve points by blending neighbouring points with one shared parameter until a single
 * point remains.
 */
#include "game/framework/BezierCurveSystem.h"

namespace game {
namespace {
eng::Vector3 Lerp(eng::Vector3 p, eng::Vector3 q, float s) { return eng::Vector3::Lerp(p, q, eng::Mathf::Clamp01(s)); }
}  // namespace

eng::Vector3 BezierCurveSystem::QuadraticPoint(eng::Vector3 startPoint, eng::Vector3 endPoint,
                                               eng::Vector3 controlPoint, float by) {
  // For start 0, control 10, end 10 and by 0.5, a is 5, b is 10 and the result 7.5.
  eng::Vector3 a = Lerp(startPoint, controlPoint, by);
  eng::Vector3 b = Lerp(controlPoint, endPoint, by);
  return Lerp(a, b, by);
}

eng::Vector3 BezierCurveSystem::CubicPoint(eng::Vector3 startPoint, eng::Vector3 endPoint,
                                           eng::Vector3 controlPointStart, eng::Vector3 controlPointEnd, float t) {
  eng::Vector3 a = Lerp(startPoint, controlPointStart, t);
  eng::Vector3 b = Lerp(controlPointStart, controlPointEnd, t);
  eng::Vector3 c = Lerp(controlPointEnd, endPoint, t);
  // The middle blend b goes last, since QuadraticPoint takes its control point after the end
  // point.
  return QuadraticPoint(a, c, b, t);
}

}  // namespace game
