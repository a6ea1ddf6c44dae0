// PathPlugin: a move along waypoints at constant speed (internal).
//
// The current position is the first point; `closed` adds a segment back to it.
// Linear paths are straight segments; CatmullRom paths pass smoothly through
// every point (the end points are doubled on an open path, the ends wrap on a
// closed one). Curved segments are sampled `resolution` times to find the
// distance along the path, so the eased progress maps to distance, not to
// segments. With a look-ahead the object's right (+x) axis turns, about z,
// towards the point that far ahead along the path.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_def.h"

namespace engine::tween::detail {

class PathPlugin {
 public:
  PathPlugin() = default;
  PathPlugin(std::vector<Vector3> waypoints, PathOptions options, bool local)
      : waypoints_(std::move(waypoints)), options_(options), local_(local) {}

  void Setup(const Vector3& current, bool relative, bool from);
  Vector3 At(float e, int64_t steps) const;
  void AfterSet(Object* target, float e) const;
  double Distance() const { return length_; }

  // Point at a distance along the path (clamped to the path).
  Vector3 PointAtDistance(double d) const;

 private:
  Vector3 SegmentPoint(size_t segment, float u) const;
  Vector3 Control(long index) const;

  std::vector<Vector3> waypoints_;
  PathOptions options_;
  bool local_ = false;
  std::vector<Vector3> points_;      // the path's points, the start first
  std::vector<double> sampleDist_;   // distance at each sample
  std::vector<float> sampleParam_;   // segment + fraction at each sample
  double length_ = 0.0;
};

}  // namespace engine::tween::detail
