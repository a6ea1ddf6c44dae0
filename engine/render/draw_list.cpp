/*
 * Records quads and meshes as commands for a rasterizer, and holds the 3 x 3 transforms that place
 * them. Each Add method stamps the list's current state onto a new command, so state has to be set
 * before the call and later changes leave earlier commands alone. Mesh data, masks and effects sit
 * in shared arrays that commands refer to by index, and Reset empties these together with the
 * commands. Bounds then works out which target pixels a command can touch.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

Homography Homography::RectToRect(const Rect& from, const Rect& to) {
  // Scales first, then shifts: x 10 and width 100 onto x 50 and width 200 give sx 2 and offset 50
  // - 20 = 30, so 10 goes to 50 and 110 to 250. A source with no width collapses onto to.x.
  float sx = from.width != 0 ? to.width / from.width : 0.0f;
  float sy = from.height != 0 ? to.height / from.height : 0.0f;
  return Affine(sx, 0, to.x - from.x * sx, 0, sy, to.y - from.y * sy);
}

Homography Homography::Product(const Homography& o) const {
  Homography r;
  // Matrices are stored row by row, and the product applies o first, then this one.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
  return r;
}

Vector2 Homography::Apply(Vector2 p) const {
  float x = m[0] * p.x + m[1] * p.y + m[2];
  float y = m[3] * p.x + m[4] * p.y + m[5];
  float w = m[6] * p.x + m[7] * p.y + m[8];
  // A point with w 0 lies at infinity; the origin is returned in its place, so callers that care
  // must test w themselves.
  if (w == 0.0f) return {};
  return {x / w, y / w};
}

bool Homography::Inverse(Homography& out) const {
  const float* a = m;
  // The adjugate over the determinant. These three cofactors of the first row give the determinant
  // and are reused as the inverse's first column. out must not be this same object, as m is still
  // read while out is written.
  float c00 = a[4] * a[8] - a[5] * a[7];
  float c01 = a[5] * a[6] - a[3] * a[8];
  float c02 = a[3] * a[7] - a[4] * a[6];
  float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  if (std::fabs(det) < 1e-20f || !std::isfinite(det)) {
    out = {};
    return false;
  }
  float inv = 1.0f / det;
  out.m[0] = c00 * inv;
  out.m[1] = (a[2] * a[7] - a[1] * a[8]) * inv;
  out.m[2] = (a[1] * a[5] - a[2] * a[4]) * inv;
  out.m[3] = c01 * inv;
  out.m[4] = (a[0] * a[8] - a[2] * a[6]) * inv;
  out.m[5] = (a[2] * a[3] - a[0] * a[5]) * inv;
  out.m[6] = c02 * inv;
  out.m[7] = (a[1] * a[6] - a[0] * a[7]) * inv;
  out.m[8] = (a[0] * a[4] - a[1] * a[3]) * inv;
  // Sets the last row exactly, since rounding could otherwise leave the inverse of an affine
  // transform slightly projective.
  if (IsAffine()) { out.m[6] = 0; out.m[7] = 0; out.m[8] = 1; }
  return true;
}

void DrawList::Reset(int targetWidth, int targetHeight) {
  width = targetWidth;
  height = targetHeight;
  commands.clear();
  vertices.clear();
  indices.clear();
  masks.clear();
  effects.clear();
  textures.clear();
  held_.fill(nullptr);
  // Order, mask, clip, blend and effect fall back to their defaults, so they must be set again
  // after a Reset.
  state = {};
  clear.reset();
}

namespace {

// A command of the list's current state, written in place.
DrawCommand& NewCommand(DrawList& l, DrawCommand::Kind kind, const Texture* texture, Color color) {
  DrawCommand& c = l.commands.emplace_back();
  const DrawState& s = l.state;
  c.order = s.order;
  c.mask = s.mask;
  c.maskOutside = s.maskOutside;
  c.hasClip = s.hasClip;
  c.clip = s.clip;
  c.blend = s.blend;
  if (s.effect.kind != DrawEffect::None || s.effect.maskTexture) {
    // Only the last stored effect is compared: A, A, B, A stores three entries, and the first two
    // commands share one.
    if (l.effects.empty() || l.effects.back() != s.effect) l.effects.push_back(s.effect);
    c.effect = static_cast<int32_t>(l.effects.size() - 1);
  }
  c.kind = kind;
  if (texture) c.filter = texture->filterMode();
  c.texture = texture;
  c.color = color;
  return c;
}

}  // namespace

DrawCommand& DrawList::AddQuadOf(const Texture* texture, Rect source, const Homography& transform, Color color) {
  DrawCommand& c = NewCommand(*this, DrawCommand::Kind::Quad, texture, color);
  c.source = source;
  c.transform = transform;
  return c;
}

DrawCommand& DrawList::AddRect(Rect pixels, Color color) {
  // The unit square is stretched to the rectangle, so that a plain fill takes the same path as a
  // textured quad.
  return AddQuadOf(nullptr, Rect{0, 0, 1, 1}, Homography::RectToRect({0, 0, 1, 1}, pixels), color);
}

DrawCommand& DrawList::AddMesh(const std::shared_ptr<const Texture>& texture, std::span<const DrawVertex> verts,
                               std::span<const uint32_t> tris, Color color) {
  DrawCommand& c = NewCommand(*this, DrawCommand::Kind::Mesh, Hold(texture), color);
  // Indices stay relative to the mesh's own first vertex: after a mesh of 4 vertices, index 0 of
  // the next one means vertices[4].
  c.firstVertex = static_cast<uint32_t>(vertices.size());
  c.vertexCount = static_cast<uint32_t>(verts.size());
  c.firstIndex = static_cast<uint32_t>(indices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  // An incomplete last triangle is dropped: 8 indices keep 6.
  size_t whole = tris.size() - tris.size() % 3;
  // An index past the end of verts becomes 0, the mesh's first vertex, so triangles need at least
  // one vertex to refer to.
  for (size_t i = 0; i < whole; ++i) indices.push_back(tris[i] < verts.size() ? tris[i] : 0);
  c.indexCount = static_cast<uint32_t>(whole);
  return c;
}

int32_t DrawList::AddMaskSet(MaskSet set) {
  masks.push_back(std::move(set));
  return static_cast<int32_t>(masks.size() - 1);
}

namespace {

// Pixel edges of a coordinate kept within a million pixels of the origin (every
// whole number there is a float, so the truncation is exact).
int FloorToInt(float v) {
  // The clamp also keeps the cast in int range. NaN passes through it, so callers must rule that
  // out first.
  v = std::clamp(v, -1e6f, 1e6f);
  const int i = static_cast<int>(v);
  // The cast truncates towards zero: -2.5 becomes -2, which is above v, so 1 is taken off to give
  // -3.
  return i - (static_cast<float>(i) > v);
}

int CeilToInt(float v) {
  v = std::clamp(v, -1e6f, 1e6f);
  const int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v);
}

}  // namespace

// Returns the whole pixels the command may cover, cut to the target and its clip, or an empty
// rectangle when there is nothing to draw.
ClipRect DrawList::Bounds(const DrawCommand& c) const {
  // The limits start inverted, so a mesh without indices fails the x1 >= x0 test below and comes
  // out empty.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto add = [&](Vector2 p) {
    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
  };
  if (c.kind == DrawCommand::Kind::Quad && c.transform.IsAffine()) {
    // Each output is a sum of one term per input axis: its extremes take each
    // term's own, which is what the corners give (rounding keeps the order).
    const Rect& s = c.source;
    const float* m = c.transform.m;
    auto span = [](float k, float lo, float hi, float& mn, float& mx) {
      // A negative factor swaps the ends: k -2 over 0 to 10 gives 0 and -20, sorted to -20 and 0.
      const float a = k * lo, b = k * hi;
      mn = std::min(a, b);
      mx = std::max(a, b);
    };
    float ax0, ax1, bx0, bx1, ay0, ay1, by0, by1;
    span(m[0], s.x, s.xMax(), ax0, ax1);
    span(m[1], s.y, s.yMax(), bx0, bx1);
    span(m[3], s.x, s.xMax(), ay0, ay1);
    span(m[4], s.y, s.yMax(), by0, by1);
    x0 = ax0 + bx0 + m[2]; x1 = ax1 + bx1 + m[2];
    y0 = ay0 + by0 + m[5]; y1 = ay1 + by1 + m[5];
  } else if (c.kind == DrawCommand::Kind::Quad) {
    const Rect& s = c.source;
    Vector2 corners[4] = {{s.x, s.y}, {s.xMax(), s.y}, {s.x, s.yMax()}, {s.xMax(), s.yMax()}};
    for (Vector2 p : corners) {
      // With w at or below zero a corner has no usable position on the target, so one such corner
      // makes the whole quad's bounds empty.
      if (c.transform.W(p) <= 1e-6f) return {};
      add(c.transform.Apply(p));
    }
  } else {
    for (uint32_t i = 0; i < c.indexCount; ++i) add(vertices[c.firstVertex + indices[c.firstIndex + i]].position);
  }
  // Written as a negation so that NaN, which fails every comparison, returns here too, before the
  // conversion to int.
  if (!(x1 >= x0) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  // Rounds outwards so that partly covered pixels count: 2.3 to 5.1 becomes 2 to 6.
  ClipRect r{FloorToInt(x0), FloorToInt(y0), CeilToInt(x1), CeilToInt(y1)};
  r = r.Intersect({0, 0, width, height});
  if (c.hasClip) r = r.Intersect(c.clip);
  return r.empty() ? ClipRect{} : r;
}

}  // namespace engine
