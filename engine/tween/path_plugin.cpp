/*
 * Turns waypoints into a path that is travelled at even speed. Setup builds the points and a table
 * of distance against curve parameter; At turns progress into a distance and looks it up there,
 * and AfterSet uses the same lookup to turn the target along the path. Setup must run again when
 * the start value changes, as the points and the table depend on it.
 */
#include "engine/tween/path_plugin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine::tween::detail {

void PathPlugin::Setup(const Vector3& current, bool relative, bool from) {
  points_.clear();
  points_.push_back(current);
  for (const Vector3& w : waypoints_) points_.push_back(relative ? current + w : w);
  if (options_.closed && points_.size() > 1) points_.push_back(current);
  // Reversing comes after closing, so a closed path still starts and ends at the current value; an
  // open one now ends there.
  if (from) std::reverse(points_.begin(), points_.end());
  const size_t segments = points_.size() > 1 ? points_.size() - 1 : 0;
  // On a straight segment distance grows evenly with u, so its end is sample enough; a curve needs
  // more to keep the speed even.
  const int samples = options_.type == PathType::Linear ? 1 : std::clamp(options_.resolution, 1, 1000);
  sampleDist_.assign(1, 0.0);
  sampleParam_.assign(1, 0.0f);
  Vector3 last = points_.front();
  double total = 0.0;
  for (size_t s = 0; s < segments; ++s) {
    for (int i = 1; i <= samples; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(samples);
      const Vector3 p = SegmentPoint(s, u);
      total += (p - last).Magnitude();
      last = p;
      sampleDist_.push_back(total);
      sampleParam_.push_back(static_cast<float>(s) + u);
    }
  }
  length_ = total;
}

Vector3 PathPlugin::Control(long index) const {
  const long n = static_cast<long>(points_.size());
  if (options_.closed) {
    // The last point repeats the first: wrap over the n - 1 distinct points.
    const long m = n - 1;
    // The double remainder handles negative indices: with m = 4, index -1 gives (-1 + 4) % 4 = 3,
    // the point before the start.
    return points_[static_cast<size_t>(((index % m) + m) % m)];
  }
  // An open path has no neighbours beyond its ends, so the end point stands in for them.
  return points_[static_cast<size_t>(std::clamp(index, 0L, n - 1))];
}

Vector3 PathPlugin::SegmentPoint(size_t segment, float u) const {
  const Vector3& a = points_[segment];
  const Vector3& b = points_[segment + 1];
  if (u <= 0.0f) return a;
  if (u >= 1.0f) return b;
  if (options_.type == PathType::Linear) {
    return {a.x * (1.0f - u) + b.x * u, a.y * (1.0f - u) + b.y * u, a.z * (1.0f - u) + b.z * u};
  }
  const long i = static_cast<long>(segment);
  const Vector3 p0 = Control(i - 1), p3 = Control(i + 2);
  const float u2 = u * u, u3 = u2 * u;
  // This is the uniform Catmull-Rom form: it passes through a and b, and neighbouring segments
  // share their tangent, so there is no kink at a waypoint.
  return (a * 2.0f + (b - p0) * u + (p0 * 2.0f - a * 5.0f + b * 4.0f - p3) * u2 + (a * 3.0f - p0 - b * 3.0f + p3) * u3) * 0.5f;
}

Vector3 PathPlugin::PointAtDistance(double d) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || d <= 0.0) return points_.front();
  if (d >= length_) return points_.back();
  // Since 0 < d < length_, the first sample beyond d is neither the first entry nor the end
  // iterator, so i - 1 and i are both valid.
  const auto it = std::upper_bound(sampleDist_.begin(), sampleDist_.end(), d);
  const size_t i = static_cast<size_t>(it - sampleDist_.begin());
  const double d0 = sampleDist_[i - 1], d1 = sampleDist_[i];
  const float blend = d1 > d0 ? static_cast<float>((d - d0) / (d1 - d0)) : 0.0f;
  const float param = sampleParam_[i - 1] + (sampleParam_[i] - sampleParam_[i - 1]) * blend;
  // A parameter rounded up to the last whole number would name a segment that doesn't exist; the
  // limit gives the last one with u = 1.
  const size_t segment = std::min(static_cast<size_t>(param), points_.size() - 2);
  return SegmentPoint(segment, param - static_cast<float>(segment));
}

Vector3 PathPlugin::At(float e, int64_t) const {
  if (points_.empty()) return {};
  // Returns the stored point itself, so the end is exact; an ease that overshoots is held at the
  // ends.
  if (e >= 1.0f) return points_.back();
  return PointAtDistance(static_cast<double>(e) * length_);
}

void PathPlugin::AfterSet(Object* target, float e) const {
  auto* tr = dynamic_cast<Transform*>(target);
  if (!options_.lookAhead || !tr || length_ <= 0.0) return;
  const double here = static_cast<double>(Mathf::Clamp01(e)) * length_;
  const double ahead = static_cast<double>(std::max(0.0001f, *options_.lookAhead)) * length_;
  Vector3 dir = PointAtDistance(here + ahead) - PointAtDistance(here);
  // Near the end the point ahead would shrink onto the current one, so the direction comes from
  // the last stretch of the path instead.
  if (here + ahead > length_) dir = PointAtDistance(length_) - PointAtDistance(length_ - ahead);
  // Without movement in x or y there is no angle to derive, so the rotation stays as it is.
  if (dir.x == 0.0f && dir.y == 0.0f) return;
  const Quaternion facing = Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
  if (local_) tr->SetLocalRotation(facing);
  else tr->SetRotation(facing);
}

}  // namespace engine::tween::detail
