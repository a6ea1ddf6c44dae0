// TrailRenderer: a strip behind a moving object, each point fading out `time`
// seconds after it was laid.
//
// While emitting, a point is added in LateUpdate whenever the object has moved at
// least minVertexDistance since the last one (the newest point always follows the
// object); points older than `time` (scaled game time) are dropped. Widths and
// colours run from startWidth/startColor at the object to endWidth/endColor at the
// oldest point. Clear() drops every point at once.
#pragma once

#include <vector>

#include "engine/render/strip_renderer.h"

namespace engine {

class TrailRenderer : public StripRenderer {
 public:
  TrailRenderer() : StripRenderer(0.0f, Color{1, 1, 1, 0}) {}
  float time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  float minVertexDistance() const { return minDistance_; }
  void SetMinVertexDistance(float d) { minDistance_ = d; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool e) { emitting_ = e; }

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;
  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  struct Point { Vector3 position; double laidAt; };
  void Drop(double now);
  std::vector<Point> points_;  // oldest first
  float time_ = 5.0f;
  float minDistance_ = 0.1f;
  bool emitting_ = true;
};

}  // namespace engine
