/*
 * Builds vertex positions and texture coordinates for the image types, appending them to the mesh
 * passed in. Tiles and straight fills cut position and texture by the same fractions, so a partial
 * one shows part of the picture rather than a squeezed one. Radial fills go from BuildFilled to
 * BuildRadial, which gets a centre and a signed angle from RadialSweep and fans triangles out to
 * the rectangle's edge. Angles are in degrees, counterclockwise from the right.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// Texture point of a position inside `rect`, for a sprite spread over it.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
  // A zero width or height maps to the start of the uv range instead of dividing by zero.
  const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f;
  const float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Works on fractions, so it serves positions and texture rectangles alike: 0.25 to 0.75 of a width
// of 200 starts 50 in and is 100 wide.
Rect SubRect(const Rect& r, float u0, float v0, float u1, float v1) {
  return {r.x + r.width * u0, r.y + r.height * v0, r.width * (u1 - u0), r.height * (v1 - v0)};
}

struct Sweep { Vector2 center; float start, span; };  // degrees; span signed

Sweep RadialSweep(const Rect& r, const FillSettings& f) {
  const float dir = f.clockwise ? -1.0f : 1.0f;
  const Vector2 c = r.center();
  switch (f.method) {
    case FillMethod::Radial90: {
      static const Vector2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // These are the clockwise starts; a counterclockwise sweep begins at the other end of the
      // same quarter. Bottom left runs from 90 to 0 clockwise and from 0 to 90 otherwise.
      static const float cwStart[4] = {90, 0, 270, 180};  // BottomLeft, TopLeft, TopRight, BottomRight
      const int o = std::clamp(f.origin, 0, 3);
      const Vector2 k = corner[o];
      const float start = f.clockwise ? cwStart[o] : cwStart[o] - 90.0f;
      return {{r.x + k.x * r.width, r.y + k.y * r.height}, start, dir * 90.0f};
    }
    case FillMethod::Radial180: {
      static const Vector2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float cwStart[4] = {180, 90, 0, 270};  // Bottom, Left, Top, Right
      const int o = std::clamp(f.origin, 0, 3);
      const float start = f.clockwise ? cwStart[o] : cwStart[o] - 180.0f;
      return {{r.x + edge[o].x * r.width, r.y + edge[o].y * r.height}, start, dir * 180.0f};
    }
    default: {
      static const float start[4] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
      return {c, start[std::clamp(f.origin, 0, 3)], dir * 360.0f};
    }
  }
}

// Where a ray from `c` (inside or on the edge of `r`) at `deg` leaves the rectangle.
Vector2 RayToEdge(const Rect& r, Vector2 c, float deg) {
  const float a = deg * Mathf::Deg2Rad;
  const float dx = std::cos(a), dy = std::sin(a);
  float t = Mathf::Infinity;
  // Components near zero are skipped: the cosine of 90 degrees is not exactly 0 in float, and from
  // a corner it could give t = 0 and collapse the ray.
  if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  if (!std::isfinite(t)) t = 0.0f;
  return {c.x + dx * t, c.y + dy * t};
}

float Normalize(float deg) {
  // fmod keeps the sign, so -90 needs the added turn to become 270.
  deg = std::fmod(deg, 360.0f);
  return deg < 0 ? deg + 360.0f : deg;
}

void BuildRadial(UiMesh& mesh, const Rect& r, const SpriteGeometry& s, Color color, const FillSettings& f) {
  const Sweep sw = RadialSweep(r, f);
  const float amount = std::clamp(f.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || r.width <= 0 || r.height <= 0) return;
  // Boundary points along the sweep: its two ends and every corner in between.
  std::vector<Vector2> edge{RayToEdge(r, sw.center, sw.start)};
  const float span = sw.span * amount;
  const Vector2 corners[4] = {{r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}};
  std::vector<std::pair<float, Vector2>> inside;
  for (const Vector2& k : corners) {
    const Vector2 d = k - sw.center;
    // In a quarter fill the centre is itself a corner, which has no direction from there.
    if (d.SqrMagnitude() < 1e-8f) continue;
    const float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Degrees travelled from the start in the sweep's own direction. Going clockwise from 90 by
    // 45, a corner at 26.6 lies 63.4 along and is left out.
    const float along = span > 0 ? Normalize(ang - sw.start) : Normalize(sw.start - ang);
    // Corners at either end are dropped, since the two end points already cover them.
    if (along > 1e-4f && along < std::fabs(span) - 1e-4f) inside.push_back({along, k});
  }
  // The fan joins neighbouring points, so the corners must follow the sweep and not their order in
  // the array.
  std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [along, k] : inside) edge.push_back(k);
  edge.push_back(RayToEdge(r, sw.center, sw.start + span));
  const UiVertex c{sw.center, UvAt(r, s.uv, sw.center), color};
  for (size_t i = 0; i + 1 < edge.size(); ++i)
    mesh.AddTriangle(c, {edge[i], UvAt(r, s.uv, edge[i]), color}, {edge[i + 1], UvAt(r, s.uv, edge[i + 1]), color});
}

}  // namespace

Rect PreserveAspect(const Rect& rect, Vector2 size, Vector2 pivot) {
  if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteRatio = size.x / size.y;
  const float rectRatio = rect.width / rect.height;
  Rect out = rect;
  // A 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high, and a pivot of 0.5 moves it up
  // by 25.
  if (spriteRatio > rectRatio) {
    out.height = rect.width / spriteRatio;
    out.y += (rect.height - out.height) * pivot.y;
  } else {
    out.width = rect.height * spriteRatio;
    out.x += (rect.width - out.width) * pivot.x;
  }
  return out;
}

void BuildSimple(UiMesh& mesh, const Rect& rect, const SpriteGeometry& sprite, Color color) {
  mesh.AddQuad(rect, sprite.uv, color);
}

void BuildSliced(UiMesh& mesh, const Rect& rect, const SpriteGeometry& s, Color color, float ppu, bool fillCenter) {
  if (ppu <= 0) ppu = 1;
  float l = s.border.x / ppu, b = s.border.y / ppu, rt = s.border.z / ppu, t = s.border.w / ppu;
  // Borders wider than the rectangle shrink in proportion, so the pieces never overlap.
  if (l + rt > rect.width && l + rt > 0) { const float k = rect.width / (l + rt); l *= k; rt *= k; }
  if (b + t > rect.height && b + t > 0) { const float k = rect.height / (b + t); b *= k; t *= k; }
  const float xs[4] = {rect.x, rect.x + l, rect.xMax() - rt, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
  // Taken from the unshrunk borders, so a shrunk border still shows its whole strip of the sprite,
  // scaled down.
  const float us[4] = {0, s.size.x > 0 ? s.border.x / s.size.x : 0, s.size.x > 0 ? 1 - s.border.z / s.size.x : 1, 1};
  const float vs[4] = {0, s.size.y > 0 ? s.border.y / s.size.y : 0, s.size.y > 0 ? 1 - s.border.w / s.size.y : 1, 1};
  for (int yi = 0; yi < 3; ++yi) {
    for (int xi = 0; xi < 3; ++xi) {
      if (xi == 1 && yi == 1 && !fillCenter) continue;
      const Rect pos{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
      // Borders of 30 and 30 in a width of 40 shrink to 20 each, which leaves no middle column to
      // draw.
      if (pos.width <= 0 || pos.height <= 0) continue;
      mesh.AddQuad(pos, SubRect(s.uv, us[xi], vs[yi], us[xi + 1], vs[yi + 1]), color);
    }
  }
}

void BuildTiled(UiMesh& mesh, const Rect& rect, const SpriteGeometry& s, Color color, float ppu) {
  if (ppu <= 0) ppu = 1;
  const float tw = s.size.x / ppu, th = s.size.y / ppu;
  if (tw <= 0 || th <= 0) { BuildSimple(mesh, rect, s, color); return; }
  constexpr int kMaxTiles = 4096;  // a tiny sprite on a huge rectangle stops here
  int tiles = 0;
  // The small tolerance keeps rounding from adding a sliver of a tile at the far edge.
  for (float y = rect.y; y < rect.yMax() - 1e-4f; y += th) {
    for (float x = rect.x; x < rect.xMax() - 1e-4f; x += tw) {
      if (++tiles > kMaxTiles) return;
      // The last column and row are cut: a width of 250 with tiles of 100 gives 100, 100 and 50,
      // the last showing half the sprite.
      const float w = std::min(tw, rect.xMax() - x), h = std::min(th, rect.yMax() - y);
      mesh.AddQuad({x, y, w, h}, SubRect(s.uv, 0, 0, w / tw, h / th), color);
    }
  }
}

void BuildFilled(UiMesh& mesh, const Rect& rect, const SpriteGeometry& s, Color color, const FillSettings& f) {
  const float a = std::clamp(f.amount, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  if (f.method == FillMethod::Horizontal || f.method == FillMethod::Vertical) {
    const bool horizontal = f.method == FillMethod::Horizontal;
    const bool fromFar = f.origin == 1;  // Right or Top
    // An amount of 0.3 covers 0 to 0.3 from the near side and 0.7 to 1 from the far side.
    const float lo = fromFar ? 1 - a : 0, hi = fromFar ? 1 : a;
    const Rect pos = horizontal ? SubRect(rect, lo, 0, hi, 1) : SubRect(rect, 0, lo, 1, hi);
    const Rect uv = horizontal ? SubRect(s.uv, lo, 0, hi, 1) : SubRect(s.uv, 0, lo, 1, hi);
    mesh.AddQuad(pos, uv, color);
    return;
  }
  // A full radial fill is the plain rectangle whatever its origin, so one quad replaces the fan.
  if (a >= 1.0f) { mesh.AddQuad(rect, s.uv, color); return; }
  BuildRadial(mesh, rect, s, color, f);
}

}  // namespace engine::ui
