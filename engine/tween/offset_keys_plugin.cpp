/*
 * Builds the offset keys of punches and shakes and plays them back around a start value. The
 * builders fill only the inner keys; the first and last stay zero from the vector's construction,
 * which brings the value back to its start.
 */
#include "engine/tween/offset_keys_plugin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine::tween::detail {
namespace {

// The limits are applied as floats, before the cast, because converting a float too large for int
// is undefined. At least 2 segments leave one inner key and keep Punch's division by n - 1 away
// from zero.
int Segments(int vibrato, float duration) {
  const float n = std::round(static_cast<float>(vibrato) * duration);
  return n < 2.0f ? 2 : (n > 10000.0f ? 10000 : static_cast<int>(n));
}

}  // namespace

OffsetKeysPlugin OffsetKeysPlugin::Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
  const int n = Segments(vibrato, duration);
  const float elastic = Mathf::Clamp01(elasticity);
  std::vector<Vector3> keys(static_cast<size_t>(n) + 1);
  // With n = 5 the decay runs 1, 0.75, 0.5, 0.25; even keys swing against the punch, scaled by
  // elastic.
  for (int k = 1; k < n; ++k) {
    const float decay = static_cast<float>(n - k) / static_cast<float>(n - 1);
    keys[k] = punch * (decay * (k % 2 == 1 ? 1.0f : -elastic));
  }
  return OffsetKeysPlugin(std::move(keys));
}

OffsetKeysPlugin OffsetKeysPlugin::Shake(Vector3 strength, float duration, int vibrato, float randomness,
                                         bool fadeOut, RandomGenerator& random) {
  const int n = Segments(vibrato, duration);
  const float spread = Mathf::Clamp(std::fabs(randomness), 0.0f, 180.0f);
  std::vector<Vector3> keys(static_cast<size_t>(n) + 1);
  float angle = random.Range(0.0f, 360.0f);
  for (int k = 1; k < n; ++k) {
    if (k > 1) angle += 180.0f + random.Range(-spread, spread);
    // Unlike a punch, a fading shake starts below full strength: 4/5 at the first key when n = 5.
    const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    const float c = std::cos(angle * Mathf::Deg2Rad), s = std::sin(angle * Mathf::Deg2Rad);
    keys[k] = Vector3{strength.x * c, strength.y * s, strength.z * c} * fade;
  }
  return OffsetKeysPlugin(std::move(keys));
}

Vector3 OffsetKeysPlugin::At(float e, int64_t) const {
  const int n = static_cast<int>(keys_.size()) - 1;
  if (n < 1) return start_;
  const float scaled = Mathf::Clamp01(e) * static_cast<float>(n);
  // At e = 1 scaled equals n; the limit keeps k + 1 inside the list and makes u 1, which yields
  // the last key.
  const int k = std::min(n - 1, static_cast<int>(scaled));
  const float u = scaled - static_cast<float>(k);
  const float w = -(std::cos(Mathf::PI * u) - 1.0f) / 2.0f;
  const Vector3& a = keys_[k];
  const Vector3& b = keys_[k + 1];
  return start_ + Vector3{a.x * (1.0f - w) + b.x * w, a.y * (1.0f - w) + b.y * w, a.z * (1.0f - w) + b.z * w};
}

}  // namespace engine::tween::detail
