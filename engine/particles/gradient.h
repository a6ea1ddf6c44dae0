// Gradient: colour keys and alpha keys over 0..1, blended linearly between keys
// (or held at the left key in Fixed mode). No keys reads as white; before the
// first key and after the last the end keys hold.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::White();
  float time = 0.0f;
};
struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};
enum class GradientMode { Blend, Fixed };

struct Gradient {
  std::vector<GradientColorKey> colorKeys;  // kept sorted by time
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float time) const;
};

}  // namespace engine
