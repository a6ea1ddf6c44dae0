// OffsetKeysPlugin: punches and shakes (internal). The value visits a list of
// offsets from its start value, one segment per key, each segment eased in and
// out; the first and last offsets are zero, so the value ends exactly where it
// began. The builders lay the keys out:
//   Punch  segments = max(2, round(vibrato * duration)); out to the full punch,
//          then back and forth, each swing smaller (a straight decay to zero),
//          the swings against the punch scaled by elasticity (0..1).
//   Shake  segments = max(2, round(vibrato * duration)); each key turns the
//          direction by 180 degrees plus a random angle within +-randomness
//          (x follows the cosine, y the sine, z the cosine of that angle, each
//          times its strength); fadeOut shrinks the keys to zero along the way.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class RandomGenerator;
}

namespace engine::tween::detail {

class OffsetKeysPlugin {
 public:
  OffsetKeysPlugin() = default;
  explicit OffsetKeysPlugin(std::vector<Vector3> keys) : keys_(std::move(keys)) {}

  static OffsetKeysPlugin Punch(Vector3 punch, float duration, int vibrato, float elasticity);
  static OffsetKeysPlugin Shake(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                                RandomGenerator& random);

  void Setup(const Vector3& current, bool, bool) { start_ = current; }
  Vector3 At(float e, int64_t) const;
  double Distance() const { return 0.0; }
  const std::vector<Vector3>& keys() const { return keys_; }

 private:
  std::vector<Vector3> keys_;
  Vector3 start_;
};

}  // namespace engine::tween::detail
