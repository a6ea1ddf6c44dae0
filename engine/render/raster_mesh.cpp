// Triangles of mesh commands: edge functions at pixel centres with the top-left
// rule (shared edges are drawn once), uvs and colours interpolated affinely.
#include <cmath>
#include <utility>

#include "engine/render/raster_internal.h"

namespace engine::raster {

namespace {

// uv goes to the fetch without scaling, so it is in texels, not 0..1.
struct Vert {
  float x, y, u, v;
  float c[4];  // premultiplied-weight factors 0..256: r * a, g * a, b * a, a
};

// Folds the command's tint into the vertex colour, since Prepare turns the separate tint pass off
// for meshes. p.tr, p.tg and p.tb already carry the tint's alpha. A white vertex with alpha 128
// under no tint gives about 128.5 in all four factors.
Vert MakeVert(const DrawVertex& dv, const Prepared& p) {
  float a = dv.color.a / 255.0f;
  float ta = p.ta / 256.0f;
  Vert v{dv.position.x, dv.position.y, dv.uv.x, dv.uv.y, {}};
  v.c[0] = dv.color.r / 255.0f * a * (p.tr / 256.0f) * 256.0f;
  v.c[1] = dv.color.g / 255.0f * a * (p.tg / 256.0f) * 256.0f;
  v.c[2] = dv.color.b / 255.0f * a * (p.tb / 256.0f) * 256.0f;
  v.c[3] = a * ta * 256.0f;
  return v;
}

struct Plane {
  float dx = 0, dy = 0, at0 = 0;  // value = at0 + dx * (x - x0) + dy * (y - y0)
};

// Solves the two edge equations for the slopes. area2 must be nonzero and belong to this same
// vertex order. With corners (0,0), (4,0), (0,4) and values 0, 8, 0, area2 is 16, dx is 8 * 4 / 16
// = 2 and dy is 0.
Plane MakePlane(const Vert& a, const Vert& b, const Vert& c, float va, float vb, float vc, float area2) {
  Plane p;
  p.dx = ((vb - va) * (c.y - a.y) - (vc - va) * (b.y - a.y)) / area2;
  p.dy = ((vc - va) * (b.x - a.x) - (vb - va) * (c.x - a.x)) / area2;
  p.at0 = va;
  return p;
}

float At(const Plane& p, const Vert& a, float x, float y) { return p.at0 + p.dx * (x - a.x) + p.dy * (y - a.y); }

// Steps the factors in 16.16 fixed point and modulates the span in place. Rounded steps can drift
// a little past the ends, hence the clamp to 0..256.
void Gradient(const float c0[4], const float dc[4], int n, uint32_t* s) {
  int32_t f[4], d[4];
  for (int k = 0; k < 4; ++k) {
    f[k] = static_cast<int32_t>(std::lrint(c0[k] * 65536.0f));
    d[k] = static_cast<int32_t>(std::lrint(dc[k] * 65536.0f));
  }
  for (int i = 0; i < n; ++i) {
    auto fac = [&](int k) { int32_t v = (f[k] + 0x8000) >> 16; return static_cast<uint32_t>(v < 0 ? 0 : (v > 256 ? 256 : v)); };
    s[i] = Modulate(s[i], fac(0), fac(1), fac(2), fac(3));
    for (int k = 0; k < 4; ++k) f[k] += d[k];
  }
}

void DrawTriangle(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p, Vert v0, Vert v1, Vert v2) {
  float area2 = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
  // Written as a negated comparison so that a NaN area is rejected along with a degenerate
  // triangle.
  if (!(std::fabs(area2) > 1e-9f)) return;
  // Both windings are drawn: swapping two corners makes the area positive, which the edge tests
  // below need for "inside" to mean >= 0. It has to come before the planes are made.
  if (area2 < 0) { std::swap(v1, v2); area2 = -area2; }
  const Vert* vs[3] = {&v0, &v1, &v2};
  float minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
  int y0 = std::max({p.bounds.y0, ch.y0, static_cast<int>(std::floor(minY))});
  int y1 = std::min({p.bounds.y1, ch.y1, static_cast<int>(std::ceil(maxY))});
  Plane pu = MakePlane(v0, v1, v2, v0.u, v1.u, v2.u, area2), pv = MakePlane(v0, v1, v2, v0.v, v1.v, v2.v, area2);
  Plane pc[4];
  for (int k = 0; k < 4; ++k) pc[k] = MakePlane(v0, v1, v2, v0.c[k], v1.c[k], v2.c[k], area2);
  uint32_t* s = sc.span.data();
  for (int y = y0; y < y1; ++y) {
    const float py = y + 0.5f;
    int x0 = p.bounds.x0, x1 = p.bounds.x1 - 1;
    for (int e = 0; e < 3; ++e) {
      const Vert& a = *vs[e];
      const Vert& b = *vs[(e + 1) % 3];
      float A = -(b.y - a.y);
      float B = (b.x - a.x) * (py - a.y) + (b.y - a.y) * a.x;
      // Two triangles sharing an edge walk it in opposite directions, and exactly one direction
      // passes this test, so a centre right on the edge goes to one of them. With a left edge at
      // 2.5 and a right edge at 5.5, pixels 2 to 4 are drawn.
      bool topLeft = (b.y < a.y) || (b.y == a.y && b.x < a.x);
      // Adding half of A moves the test from the pixel's index to its centre.
      Narrow(A, B + 0.5f * A, !topLeft, x0, x1);
    }
    if (x0 > x1) continue;
    const int n = x1 - x0 + 1;
    const float px = x0 + 0.5f;
    // Without a texture the span starts white, so the vertex colours alone remain after Gradient.
    if (p.tex) FetchAffineSpan(p, At(pu, v0, px, py), At(pv, v0, px, py), pu.dx, pv.dx, n, s);
    else std::fill(s, s + n, 0xFFFFFFFFu);
    float c0[4], dc[4];
    for (int k = 0; k < 4; ++k) { c0[k] = At(pc[k], v0, px, py); dc[k] = pc[k].dx; }
    Gradient(c0, dc, n, s);
    FinishSpan(f, ch, sc, p, y, x0, n, s);
  }
}

}  // namespace

void DrawMeshRows(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p) {
  const DrawCommand& c = *p.cmd;
  const DrawList& list = *f.list;
  // Leftover indices that make no whole triangle are ignored: 7 indices draw two triangles.
  // Indices count from the command's firstVertex.
  for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
    const uint32_t* idx = &list.indices[c.firstIndex + i];
    const DrawVertex* base = &list.vertices[c.firstVertex];
    DrawTriangle(f, ch, sc, p, MakeVert(base[idx[0]], p), MakeVert(base[idx[1]], p), MakeVert(base[idx[2]], p));
  }
}

}  // namespace engine::raster
