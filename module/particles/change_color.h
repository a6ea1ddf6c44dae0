// ChangeColor: on an object with a particle system, blends the system's start
// colour from `StartColor` to `ChangedColor` over the first `midpoint` share of
// its duration; afterwards the colour stays. A midpoint or duration of 0 sets
// `ChangedColor` at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"

class ChangeColor : public engine::Component {
 public:
  float midpoint = 0.0f;
  engine::Color StartColor = engine::Color::White();
  engine::Color ChangedColor = engine::Color::White();
  engine::Ref<engine::ParticleSystem> particleSystem;

  void Start() override;
  void Update() override;
};
