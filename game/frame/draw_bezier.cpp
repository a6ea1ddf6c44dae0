/*
 * Samples a Bezier path into an array of points and hands it to a line renderer. Lay does this for
 * both callers: SetLine covers the full range at once, while DrawLine runs a tween that widens it
 * from 0 to 1. Until Init has sized the array, Lay returns without drawing.
 */
#include "game/frame/draw_bezier.h"

#include "engine/tween/tween_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

void DrawBezier::Init() {
  renderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
  if (pathCount < 2) {
    engine::LogWarning("GAME: DrawBezier on " + name() + " has pathCount " + std::to_string(pathCount) +
                       "; 2 points are used");
    pathCount = 2;
  }
  values.assign(static_cast<size_t>(pathCount), engine::Vector3{});
  if (engine::LineRenderer* r = renderer.Get()) r->SetPositionCount(pathCount);
  else engine::LogWarning("GAME: DrawBezier on " + name() + " has no line renderer");
}

void DrawBezier::Lay(float scale, int divisor, int resolution) {
  engine::tween::BezierPath* path = bezier.Get();
  if (!path || values.empty()) return;
  const int n = static_cast<int>(values.size());
  // `scale` is a float, so the division keeps its fraction. With 4 points SetLine samples 0, 1/3,
  // 2/3 and 1; a finished DrawLine samples 0, 0.25, 0.5 and 0.75.
  for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = path->GetPointAt(scale * i / divisor, resolution);
  if (engine::LineRenderer* r = renderer.Get()) r->SetPositions(values);
}

void DrawBezier::SetLine(int resolution) { Lay(1.0f, static_cast<int>(values.size()) - 1, resolution); }

void DrawBezier::DrawLine() {
  // The tween's callbacks hold this reference, not `this`, because the component may be destroyed
  // while the line grows.
  engine::Ref<DrawBezier> self(this);
  _grow = 0.0f;
  engine::tween::Tweens()
      .To<float>([self] { DrawBezier* d = self.Get(); return d ? d->_grow : 0.0f; },
                 [self](float a) {
                   if (DrawBezier* d = self.Get()) d->_grow = a;
                 },
                 1.0f, {.duration = kGrowSeconds, .target = engine::Ref<engine::Object>(this)})
      .OnUpdate([self] {
        if (DrawBezier* d = self.Get()) d->Lay(d->_grow, static_cast<int>(d->values.size()), kGrowResolution);
      });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
