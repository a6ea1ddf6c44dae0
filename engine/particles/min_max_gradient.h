// MinMaxGradient: a particle colour given as one colour, a random blend between
// two colours, a gradient, or a random blend between two gradients. `time` reads
// the gradients (0..1), `lerp` (0..1) is the random share.
#pragma once

#include "engine/particles/gradient.h"

namespace engine {

enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients };

struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color colorMin = Color::White();
  Color colorMax = Color::White();  // the colour in Color mode
  Gradient gradientMin;
  Gradient gradientMax;  // the gradient in Gradient mode

  MinMaxGradient() = default;
  MinMaxGradient(Color c) : colorMax(c) {}
  MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
  MinMaxGradient(Gradient g) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(g)) {}

  Color color() const { return colorMax; }
  Color Evaluate(float time, float lerp = 1.0f) const;
};

}  // namespace engine
