// LineRenderer: a strip through a list of points, with widths and colours that
// run from the start to the end of the line.
//
// Points are world positions (useWorldSpace, the default) or local to the object.
// The strip faces the camera (it is built in the x-y plane of the view) and is
// textured with the material's "_MainTex" (white when none), stretched along the
// line. A loop joins the last point to the first. Fewer than two points draw
// nothing. Changes show in the next frame drawn.
#pragma once

#include <vector>

#include "engine/render/strip_renderer.h"

namespace engine {

class LineRenderer : public StripRenderer {
 public:
  LineRenderer() : StripRenderer(1.0f, Color::White()) {}
  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int n);
  void SetPosition(int index, Vector3 p);  // out of range: logged, ignored
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points);
  int GetPositions(std::vector<Vector3>& out) const { out = points_; return positionCount(); }

  bool useWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool w) { worldSpace_ = w; }
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  std::vector<Vector3> points_;
  bool worldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
