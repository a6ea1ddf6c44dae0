/*
 * Reduces a constant, a pair of constants, a curve or a pair of curves to one number; mode decides
 * which fields are read.
 */
#include "engine/particles/min_max_curve.h"

#include <algorithm>

namespace engine {

float MinMaxCurve::Evaluate(float time, float lerp) const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constantMax;
    // Constants 2 and 6 at lerp 0.25 give 3.
    case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
    case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves: {
      float lo = curveMin.Evaluate(time), hi = curveMax.Evaluate(time);
      return (lo + (hi - lo) * lerp) * curveMultiplier;
    }
  }
  return constantMax;
}

float MinMaxCurve::MaxValue() const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constantMax;
    // The pair may come in either order: [5, 2] reports 5.
    case ParticleSystemCurveMode::TwoConstants: return std::max(constantMin, constantMax);
    default: return curveMultiplier;
  }
}

}  // namespace engine
