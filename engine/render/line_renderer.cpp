/*
 * Keeps a line's list of points and, when draws are gathered, turns it into world positions and
 * length fractions for AppendStyled.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

// A negative count empties the list; shrinking from 5 to 3 keeps the first three points.
void LineRenderer::SetPositionCount(int n) { points_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    LogWarning("RENDER: LineRenderer.SetPosition index " + std::to_string(index) + " out of range on \"" + name() + "\"");
    return;
  }
  points_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[index] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { points_ = points; }

namespace {

// Fractions along the polyline (0 at the first point, 1 at the last).
std::vector<float> LengthFractions(const std::vector<Vector3>& pts) {
  std::vector<float> f(pts.size(), 0.0f);
  float total = 0.0f;
  for (size_t i = 1; i < pts.size(); ++i) { total += Vector3::Distance(pts[i - 1], pts[i]); f[i] = total; }
  // Points at x = 0, 1 and 4 give 0, 0.25 and 1. When all points coincide the total is 0, so they
  // are spaced evenly by index instead of dividing by zero.
  for (size_t i = 0; i < pts.size(); ++i) f[i] = total > 0 ? f[i] / total : (pts.size() > 1 ? float(i) / float(pts.size() - 1) : 0.0f);
  return f;
}

}  // namespace

void LineRenderer::AppendDraws(const RenderView& view, DrawList& out) {
  if (points_.size() < 2) return;
  // Works on a copy, so the stored local points are not transformed again every frame.
  std::vector<Vector3> world(points_);
  if (!worldSpace_)
    for (Vector3& p : world) p = transform()->TransformPoint(p);
  AppendStyled(view, world, LengthFractions(world), loop_, out);
}

}  // namespace engine
