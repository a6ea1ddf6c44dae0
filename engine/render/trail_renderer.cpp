/*
 * Lays points behind a moving object and turns them into a strip. LateUpdate drops expired points
 * and records the position, while AppendDraws builds a temporary list from the live points plus
 * the current position. It leaves points_ untouched and hands the list to AppendStyled.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[index].position : Vector3{};
}

void TrailRenderer::Drop(double now) {
  // Points are laid in time order, so the expired ones form a prefix that one erase removes.
  size_t keep = 0;
  while (keep < points_.size() && now - points_[keep].laidAt > time_) ++keep;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(keep));
}

void TrailRenderer::LateUpdate() {
  const double now = Time::timeAsDouble();
  Drop(now);
  if (!emitting_) return;
  Vector3 pos = transform()->position();
  if (points_.empty() || Vector3::Distance(points_.back().position, pos) >= minDistance_) points_.push_back({pos, now});
}

void TrailRenderer::AppendDraws(const RenderView& view, DrawList& out) {
  if (points_.empty() || time_ <= 0.0f) return;
  const double now = Time::timeAsDouble();
  std::vector<Vector3> pts;
  std::vector<double> ages;
  for (const Point& p : points_) {
    if (now - p.laidAt > time_) continue;
    pts.push_back(p.position);
    ages.push_back(now - p.laidAt);
  }
  Vector3 head = transform()->position();
  if (emitting_ && (pts.empty() || Vector3::Distance(pts.back(), head) > 1e-5f)) {
    pts.push_back(head);
    ages.push_back(0.0);
  }
  if (pts.size() < 2) return;
  std::vector<float> t(pts.size());
  // With time_ at 5, a point laid 2 s ago gets 0.4.
  for (size_t i = 0; i < pts.size(); ++i) t[i] = Mathf::Clamp01(static_cast<float>(ages[i] / time_));
  AppendStyled(view, pts, t, false, out);
}

}  // namespace engine
