#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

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

std::shared_ptr<const Texture> StripTexture(const Renderer& r) {
  if (auto m = r.sharedMaterial())
    if (auto t = m->mainTexture()) return t;
  return nullptr;
}

// Fractions along the polyline (0 at the first point, 1 at the last).
std::vector<float> LengthFractions(const std::vector<Vector3>& pts) {
  std::vector<float> f(pts.size(), 0.0f);
  float total = 0.0f;
  for (size_t i = 1; i < pts.size(); ++i) { total += Vector3::Distance(pts[i - 1], pts[i]); f[i] = total; }
  for (size_t i = 0; i < pts.size(); ++i) f[i] = total > 0 ? f[i] / total : (pts.size() > 1 ? float(i) / float(pts.size() - 1) : 0.0f);
  return f;
}

}  // namespace

void LineRenderer::AppendDraws(const RenderView& view, DrawList& out) {
  if (points_.size() < 2) return;
  std::vector<Vector3> world(points_);
  if (!worldSpace_)
    for (Vector3& p : world) p = transform()->TransformPoint(p);
  std::vector<float> t = LengthFractions(world);
  std::vector<float> widths(world.size());
  std::vector<Color> colors(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    widths[i] = Mathf::LerpUnclamped(startWidth_, endWidth_, t[i]) * widthMul_;
    colors[i] = Color::Lerp(startColor_, endColor_, t[i]);
  }
  AppendStrip(view, world, widths, colors, loop_, StripTexture(*this), out);
}

void AppendStrip(const RenderView& view, const std::vector<Vector3>& pts, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, std::shared_ptr<const Texture> texture, DrawList& out) {
  const size_t n = pts.size();
  if (n < 2 || widths.size() != n || colors.size() != n) return;
  std::vector<Vector2> px(n);
  std::vector<float> halfPx(n);
  for (size_t i = 0; i < n; ++i) {
    Vector2 a, b;
    if (!view.ToPixels(pts[i], a) || !view.ToPixels(pts[i] + view.cameraRight, b)) return;
    px[i] = a;
    halfPx[i] = 0.5f * widths[i] * Vector2::Distance(a, b);
  }
  const size_t segs = loop ? n : n - 1;
  auto dir = [&](size_t i) { return (px[(i + 1) % n] - px[i]).Normalized(); };
  std::vector<DrawVertex> verts;
  std::vector<uint32_t> tris;
  const float tw = texture ? static_cast<float>(texture->width()) : 1.0f, th = texture ? static_cast<float>(texture->height()) : 1.0f;
  const size_t count = loop ? n + 1 : n;
  for (size_t k = 0; k < count; ++k) {
    size_t i = k % n;
    Vector2 d;
    if (!loop && i == 0) d = dir(0);
    else if (!loop && i == n - 1) d = dir(n - 2);
    else d = (dir((i + n - 1) % n) + dir(i)).Normalized();
    if (d.SqrMagnitude() == 0) d = dir(i == n - 1 ? n - 2 : i);
    Vector2 nrm{-d.y, d.x};
    Color c = colors[i];
    Color32 c32{static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255 + 0.5f), static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255 + 0.5f),
                static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255 + 0.5f), static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255 + 0.5f)};
    float u = tw * static_cast<float>(k) / static_cast<float>(count - 1);
    verts.push_back({px[i] + nrm * halfPx[i], {u, th}, c32});
    verts.push_back({px[i] - nrm * halfPx[i], {u, 0}, c32});
  }
  for (size_t s = 0; s < segs; ++s) {
    uint32_t a = static_cast<uint32_t>(s * 2);
    tris.insert(tris.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  out.AddMesh(texture, verts, tris);
}

}  // namespace engine
