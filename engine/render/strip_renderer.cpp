/*
 * Builds a ribbon of triangles along a line of world points. AppendStyled works out a width and
 * colour for each point, and AppendStrip projects the points, offsets each to both sides in screen
 * space and joins neighbouring pairs.
 */
#include "engine/render/strip_renderer.h"

namespace engine {

void StripRenderer::AppendStyled(const RenderView& view, const std::vector<Vector3>& world, const std::vector<float>& t,
                                 bool loop, DrawList& out) const {
  std::vector<float> widths(world.size());
  std::vector<Color> colors(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    // `t` needs an entry for each point. Start 1, end 0, t 0.25 and multiplier 2 give a width of
    // 1.5.
    widths[i] = Mathf::LerpUnclamped(startWidth_, endWidth_, t[i]) * widthMul_;
    colors[i] = Color::Lerp(startColor_, endColor_, t[i]);
  }
  std::shared_ptr<const Texture> tex;
  if (auto m = sharedMaterial()) tex = m->mainTexture();
  AppendStrip(view, world, widths, colors, loop, std::move(tex), out);
}

void AppendStrip(const RenderView& view, const std::vector<Vector3>& pts, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, std::shared_ptr<const Texture> texture, DrawList& out) {
  const size_t n = pts.size();
  if (n < 2 || widths.size() != n || colors.size() != n) return;
  std::vector<Vector2> px(n);
  std::vector<float> halfPx(n);
  for (size_t i = 0; i < n; ++i) {
    Vector2 a, b;
    // The pixel distance to a point one step along cameraRight gives the scale at this depth. One
    // point that can't be projected drops the whole strip.
    if (!view.ToPixels(pts[i], a) || !view.ToPixels(pts[i] + view.cameraRight, b)) return;
    px[i] = a;
    halfPx[i] = 0.5f * widths[i] * Vector2::Distance(a, b);
  }
  const size_t segs = loop ? n : n - 1;
  auto dir = [&](size_t i) { return (px[(i + 1) % n] - px[i]).Normalized(); };
  std::vector<DrawVertex> verts;
  std::vector<uint32_t> tris;
  const float tw = texture ? static_cast<float>(texture->width()) : 1.0f, th = texture ? static_cast<float>(texture->height()) : 1.0f;
  // A loop emits its first point again at the end, so u reaches the full texture width: 4 points
  // make 5 pairs and 4 segments.
  const size_t count = loop ? n + 1 : n;
  for (size_t k = 0; k < count; ++k) {
    size_t i = k % n;
    Vector2 d;
    if (!loop && i == 0) d = dir(0);
    else if (!loop && i == n - 1) d = dir(n - 2);
    else d = (dir((i + n - 1) % n) + dir(i)).Normalized();
    // At an exact U-turn the two directions cancel out, so one segment's direction is used alone.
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
    // Pair s holds vertices 2s and 2s + 1, so segment 1 becomes triangles 2, 3, 4 and 3, 5, 4.
    tris.insert(tris.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  out.AddMesh(texture, verts, tris);
}

}  // namespace engine
