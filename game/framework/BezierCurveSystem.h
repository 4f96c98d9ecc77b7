#pragma once
#include "engine/core/Math.h"

namespace game {

// Points of quadratic and cubic Bezier curves by repeated linear interpolation. The end
// point comes before the control points; parameters are clamped to 0..1.
class BezierCurveSystem {
 public:
  static eng::Vector3 QuadraticPoint(eng::Vector3 startPoint, eng::Vector3 endPoint, eng::Vector3 controlPoint,
                                     float by);
  static eng::Vector3 CubicPoint(eng::Vector3 startPoint, eng::Vector3 endPoint, eng::Vector3 controlPointStart,
                                 eng::Vector3 controlPointEnd, float t);
};

// The same operations under a second name.
class BezierCurve {
 public:
  static eng::Vector3 QuadraticPoint(eng::Vector3 startPoint, eng::Vector3 endPoint, eng::Vector3 controlPoint,
                                     float by) {
    return BezierCurveSystem::QuadraticPoint(startPoint, endPoint, controlPoint, by);
  }
  static eng::Vector3 CubicPoint(eng::Vector3 startPoint, eng::Vector3 endPoint, eng::Vector3 controlPointStart,
                                 eng::Vector3 controlPointEnd, float t) {
    return BezierCurveSystem::CubicPoint(startPoint, endPoint, controlPointStart, controlPointEnd, t);
  }
};

}  // namespace game
