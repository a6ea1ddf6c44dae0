/*
 * Draws uniform ints and floats from the engine's 64-bit Mersenne Twister; the Random:: functions
 * forward to the current engine's generator, so an engine must be current when they are called.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace engine {

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution takes a closed range, hence the - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(rng_);
}

float RandomGenerator::Range(float min, float max) {
  // An empty range returns before drawing, so it does not advance the sequence.
  if (max <= min) return min;
  // 24 random bits give a float in [0, 1] with both ends reachable.
  float t = static_cast<float>(rng_() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

namespace Random {
int Range(int minInclusive, int maxExclusive) { return Engine::Current()->random().Range(minInclusive, maxExclusive); }
float Range(float min, float max) { return Engine::Current()->random().Range(min, max); }
float value() { return Engine::Current()->random().Value(); }
void InitState(uint64_t seed) { Engine::Current()->random().Seed(seed); }
}  // namespace Random

}  // namespace engine
