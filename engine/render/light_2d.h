// Light2D: a light of the 2D scene with a colour and an intensity.
//
// The rasterizer does no lighting: a light is a value that game code reads and
// tweens (a highlight that pulses, say) and applies to what it lights itself.
// Scene data sets `intensity` and `color`. Main thread.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light2D : public Component {
 public:
  float intensity() const { return intensity_; }
  void SetIntensity(float value) { intensity_ = value; }
  Color color() const { return color_; }
  void SetColor(Color value) { color_ = value; }

 private:
  float intensity_ = 1.0f;
  Color color_ = Color::White();
};

}  // namespace engine
