// Where a new particle starts and which way it goes, for a shape module, in the
// system's local space (before the system's own transform). Pure: all chance
// comes from the generator passed in.
#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/particles/particle_modules.h"

namespace engine {

struct ShapeSample {
  Vector2 position;
  Vector2 direction{0, 1};  // unit length
};

ShapeSample SampleShape(const ShapeModule& shape, RandomGenerator& rng);

}  // namespace engine
