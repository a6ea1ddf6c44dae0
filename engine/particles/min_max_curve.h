// MinMaxCurve: a particle value given as a constant, a random pick between two
// constants, a curve, or a random blend between two curves (curves times
// `curveMultiplier`). Curves are read at a normalised time (0..1 of the system's
// duration for start values, of the particle's life for over-lifetime values);
// `lerp` (0..1) is the random share between the min and max forms.
#pragma once

#include "engine/tween/animation_curve.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0.0f;
  float constantMax = 0.0f;  // the constant in Constant mode
  float curveMultiplier = 1.0f;
  tween::AnimationCurve curveMin;
  tween::AnimationCurve curveMax;  // the curve in Curve mode

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMax(constant) {}
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
  MinMaxCurve(float multiplier, tween::AnimationCurve curve)
      : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}

  float constant() const { return constantMax; }
  float Evaluate(float time, float lerp = 1.0f) const;
  // The largest value it can take (constants only; curves report their multiplier).
  float MaxValue() const;
};

}  // namespace engine
