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

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int n);
  void SetPosition(int index, Vector3 p);  // out of range: logged, ignored
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points);
  int GetPositions(std::vector<Vector3>& out) const { out = points_; return positionCount(); }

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
  bool useWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool w) { worldSpace_ = w; }
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  std::vector<Vector3> points_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMul_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  bool worldSpace_ = true;
  bool loop_ = false;
};

// A camera-facing strip through world points with per-point widths (units) and
// colours; shared by the line and trail renderers.
void AppendStrip(const RenderView& view, const std::vector<Vector3>& worldPoints, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, std::shared_ptr<const Texture> texture, DrawList& out);

}  // namespace engine
