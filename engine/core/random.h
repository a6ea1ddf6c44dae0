// Seedable random numbers (one generator per engine, reached through Random::).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 12345) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max] inclusive.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  std::mt19937_64& engine() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

namespace Random {
int Range(int minInclusive, int maxExclusive);
float Range(float min, float max);
float value();
void InitState(uint64_t seed);
}  // namespace Random

}  // namespace engine
