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

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float widthMultiplier() const { return widthMul_; }
  void SetWidthMultiplier(float m) { widthMul_ = m; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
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
  float startWidth_ = 1.0f;
  float endWidth_ = 0.0f;
  float widthMul_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_{1, 1, 1, 0};
  float minDistance_ = 0.1f;
  bool emitting_ = true;
};

}  // namespace engine
