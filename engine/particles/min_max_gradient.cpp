/*
 * Picks a colour by mode; the two-sided modes blend from min to max by lerp, so the default lerp
 * of 1 gives the max side.
 */
#include "engine/particles/min_max_gradient.h"

namespace engine {

Color MinMaxGradient::Evaluate(float time, float lerp) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color: return colorMax;
    case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, lerp);
    case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(time);
    case ParticleSystemGradientMode::TwoGradients: return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
  }
  return colorMax;
}

}  // namespace engine
