// DrawBezier: a line renderer laid along a Bezier path with `pathCount` points,
// refreshed on demand (SetLine, the whole path) or grown over 0.5 s (DrawLine).
//
// Init takes the line renderer on the same object and allocates the point array
// once; SetLine and DrawLine rewrite it in place. DrawLine samples t = a x i / n
// (n, not n - 1) as the line grows, so its last point stops at (n - 1) / n of
// the path. A `pathCount` below 2 is raised to 2 with a log line. Main thread.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/bezier_path.h"

namespace Tavoli::Quilvara::Scripts::Common {

class DrawBezier : public engine::Component {
 public:
  engine::Ref<engine::tween::BezierPath> bezier;
  int pathCount = 30;
  engine::Ref<engine::LineRenderer> renderer;
  std::vector<engine::Vector3> values;

  static constexpr float kGrowSeconds = 0.5f;
  static constexpr int kGrowResolution = 500;

  void Init();
  void SetLine(int resolution);
  void DrawLine();

 private:
  // values[i] = the path's point at t = scale x i / divisor; the renderer takes them.
  void Lay(float scale, int divisor, int resolution);

  float _grow = 0.0f;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
