// JumpPlugin: a move to an end point in `jumps` hops (internal). x and z follow
// the eased progress straight to the end; y follows it too, plus one parabola of
// height `power` per hop (a negative power dips), so the top of a hop is exactly
// `power` above the straight line and the last hop lands on the end point.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/tween/value_plugins.h"

namespace engine::tween::detail {

struct JumpPlugin {
  LerpPlugin<Vector3> line;
  float power = 1.0f;
  int jumps = 1;

  void SetStart(const Vector3& v) { line.SetStart(v); }
  void Setup(const Vector3& current, bool relative, bool from) { line.Setup(current, relative, from); }
  Vector3 At(float e, int64_t steps) const {
    Vector3 p = line.At(e, steps);
    const float scaled = e * static_cast<float>(jumps);
    const int hop = std::clamp(static_cast<int>(scaled), 0, jumps - 1);
    const float u = scaled - static_cast<float>(hop);
    p.y += power * 4.0f * u * (1.0f - u);
    return p;
  }
  double Distance() const { return line.Distance(); }
};

}  // namespace engine::tween::detail
