// Particle: one live particle of a ParticleSystem. Position and velocity are in
// the system's simulation space (its local space, or the world).
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 1.0f;
  float age = 0.0f;          // seconds lived
  float startSize = 1.0f;
  float rotation = 0.0f;     // degrees about z
  Color startColor = Color::White();
  float randomValue = 0.0f;  // 0..1, for the random share of over-lifetime values

  float NormalizedAge() const { return startLifetime > 0 ? age / startLifetime : 1.0f; }
};

}  // namespace engine
