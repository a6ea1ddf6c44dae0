// StripRenderer: what line and trail renderers share: a camera-facing strip
// whose width and colour run from the start to the end, textured with the
// material's "_MainTex" (a plain colour when none).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class StripRenderer : public Renderer {
 public:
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

 protected:
  StripRenderer(float endWidth, Color endColor) : endWidth_(endWidth), endColor_(endColor) {}
  // Appends the strip through `world` with each point at fraction t[i] from start to end.
  void AppendStyled(const RenderView& view, const std::vector<Vector3>& world, const std::vector<float>& t, bool loop,
                    DrawList& out) const;

 private:
  float startWidth_ = 1.0f;
  float endWidth_;
  float widthMul_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_;
};

// A camera-facing strip through world points with per-point widths (units) and
// colours.
void AppendStrip(const RenderView& view, const std::vector<Vector3>& worldPoints, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, std::shared_ptr<const Texture> texture, DrawList& out);

}  // namespace engine
