// Drawing one chunk of rows: every prepared command, row by row, through the
// span pipeline of raster_ops.h.
#include <algorithm>
#include <cstring>

#include "engine/render/raster_internal.h"
#include "engine/render/raster_simd.h"

namespace engine::raster {

// Wraps uv first, then scales it to texels. For -0.25, Repeat gives 0.75, Mirror 0.25 and Clamp 0.
// An empty image counts as alpha 0.
uint32_t MaskAlphaAt(const Texture& tex, float u, float v) {
  const Image& img = tex.sampled();
  if (img.empty()) return 0;
  auto wrap = [&](float t) {
    switch (tex.wrapMode()) {
      case TextureWrapMode::Repeat: return t - std::floor(t);
      case TextureWrapMode::Mirror: { float f = std::fabs(t); float r = std::fmod(f, 2.0f); return r > 1.0f ? 2.0f - r : r; }
      case TextureWrapMode::Clamp: return Mathf::Clamp01(t);
    }
    return t;
  };
  u = wrap(u);
  v = wrap(v);
  TexelClamp c{0, 0, img.width - 1, img.height - 1};
  return Bilinear(img, c, ToFixed(u * img.width), ToFixed(v * img.height)) >> 24;
}

namespace {

// The pixel span [x0, x1] of row y where a quad's inverse map lands inside its source.
bool QuadSpan(const Prepared& p, int y, int& x0, int& x1) {
  x0 = p.bounds.x0;
  x1 = p.bounds.x1 - 1;
  const float* m = p.inv.m;
  const float py = y + 0.5f;
  // These parts do not change along the row, which leaves each condition linear in x.
  const float ks = m[1] * py + m[2], kt = m[4] * py + m[5], kw = m[7] * py + m[8];
  // s = (m0 x + ks) / (m6 x + kw), with x the pixel centre (x + 0.5); w > 0 inside.
  auto bound = [&](float a, float k, float lo, float hi) {
    // Since w is positive, s >= lo can be multiplied through by w, giving a linear test with no
    // division.
    float A1 = a - lo * m[6], B1 = k - lo * kw;
    Narrow(A1, B1 + 0.5f * A1, false, x0, x1);
    // The upper side is strict, so quads that meet at an edge do not both take a centre lying on
    // it. At a magnification of 2 with source 0 to 4 and no offset, the row covers pixels 0 to 7.
    float A2 = hi * m[6] - a, B2 = hi * kw - k;
    Narrow(A2, B2 + 0.5f * A2, true, x0, x1);
  };
  bound(m[0], ks, p.sx0, p.sx1);
  bound(m[3], kt, p.sy0, p.sy1);
  return x0 <= x1;
}

// Samples along a straight line of texels, stepping in 16.16 fixed point. Rounding the step costs
// at most half a unit per pixel, about 1/32 texel after 4096 pixels.
template <bool kBilinear>
void FetchAffine(const Image& t, const TexelClamp& c, float s, float tt, float ds, float dt, int n, uint32_t* out) {
  int32_t fs = ToFixed(s), ft = ToFixed(tt), dfs = ToFixed(ds), dft = ToFixed(dt);
  if (!kBilinear) {
    for (int i = 0; i < n; ++i, fs += dfs, ft += dft) out[i] = Nearest(t, c, fs, ft);
    return;
  }
  // Steps whose four taps all lie inside the source rect need no clamping.
  int i0 = 0, i1 = n;
  // Both calls narrow the same range, so i0 to i1 ends up as the steps that fit in x and in y. A
  // source one texel wide or high leaves it empty, and every step then takes the clamped form.
  InsideSteps(fs, dfs, c.x0, c.x1, i0, i1);
  InsideSteps(ft, dft, c.y0, c.y1, i0, i1);
  int i = 0;
  for (; i < i0; ++i, fs += dfs, ft += dft) out[i] = BilinearSse(t, c, fs, ft);
  // This form reads the next texel and the next row without checks, so it may run only on the
  // range found above.
  for (; i < i1; ++i, fs += dfs, ft += dft) out[i] = BilinearInside(t, fs, ft);
  for (; i < n; ++i, fs += dfs, ft += dft) out[i] = BilinearSse(t, c, fs, ft);
}

// S, T and W are linear along the row and advance by addition; only the division is done per
// pixel, which keeps the perspective right.
template <bool kBilinear>
void FetchProjective(const Image& t, const TexelClamp& c, const Homography& h, int x0, float py, int n, uint32_t* out) {
  const float* m = h.m;
  float px = x0 + 0.5f;
  float S = m[0] * px + m[1] * py + m[2], T = m[3] * px + m[4] * py + m[5], W = m[6] * px + m[7] * py + m[8];
  for (int i = 0; i < n; ++i, S += m[0], T += m[3], W += m[6]) {
    // A w that is not clearly positive would blow up the quotient; zero sends the sample to texel
    // 0, which is then clamped into the source.
    float iw = W > 1e-12f ? 1.0f / W : 0.0f;
    int32_t fs = ToFixed(S * iw), ft = ToFixed(T * iw);
    out[i] = kBilinear ? BilinearSse(t, c, fs, ft) : Nearest(t, c, fs, ft);
  }
}

void Tint(const Prepared& p, int n, uint32_t* s) { ModulateSse(s, n, p.tr, p.tg, p.tb, p.ta); }

// The fill is first scaled by the pixel's own alpha, so the shape keeps its transparency: at alpha
// 128 the opaque fill also becomes alpha 128, and phase 256 replaces the colour alone.
void FillColor(const Prepared& p, int n, uint32_t* s) {
  for (int i = 0; i < n; ++i) s[i] = Lerp(s[i], Scale(p.fillOpaque, s[i] >> 24), p.fillPhase);
}

void MaskEffect(const Prepared& p, int x0, int y, int n, uint32_t* s) {
  const bool focus = p.effect == DrawEffect::FocusMask;
  const float* m = p.maskUv.m;
  float px = x0 + 0.5f, py = y + 0.5f;
  float U = m[0] * px + m[1] * py + m[2], V = m[3] * px + m[4] * py + m[5], W = m[6] * px + m[7] * py + m[8];
  for (int i = 0; i < n; ++i, U += m[0], V += m[3], W += m[6]) {
    float iw = W != 0.0f ? 1.0f / W : 0.0f;
    float u = U * iw, v = V * iw;
    uint32_t a;
    // Focus works in reverse: mask alpha 255 cuts the pixel away, and anything outside the 0..1
    // square is kept whole. maskTex is not tested here because PrepareEffect drops the focus
    // effect when there is no texture.
    if (focus) a = 255u - ((u >= 0 && u <= 1 && v >= 0 && v <= 1) ? MaskAlphaAt(*p.maskTex, u, v) : 0u);
    else a = p.maskTex ? MaskAlphaAt(*p.maskTex, u, v) : 0u;
    s[i] = Scale(s[i], a);
  }
}

void SpriteMask(const uint8_t* cov, bool outside, int n, uint32_t* s) {
  if (outside) for (int i = 0; i < n; ++i) s[i] = Scale(s[i], 255u - cov[i]);
  else for (int i = 0; i < n; ++i) s[i] = Scale(s[i], cov[i]);
}

void BlendOver(const uint32_t* s, int n, uint32_t* d) { BlendOverFast(s, n, d); }

void BlendAdd(const uint32_t* s, int n, uint32_t* d) {
  for (int i = 0; i < n; ++i) d[i] = AddSat(s[i], d[i]);
}

// Shortcut for one colour over a whole span, with the scratch span left out. The destination's
// share is worked out once, and an opaque colour is a plain fill.
void BlendSolid(uint32_t c, BlendMode mode, int n, uint32_t* d) {
  if (mode == BlendMode::Additive) { for (int i = 0; i < n; ++i) d[i] = AddSat(c, d[i]); return; }
  uint32_t a = c >> 24;
  if (a == 255) { std::fill(d, d + n, c); return; }
  const uint32_t ia = 255u - a;
  for (int i = 0; i < n; ++i) d[i] = c + Scale(d[i], ia);
}

// Everything after the fetch: modulation passes, then the blend into the row.
void Finish(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p, int y, int x0, int n, uint32_t* s) {
  // The order matters: the tint comes before the fill, so the fill colour itself is not tinted but
  // does follow the tinted alpha. Coverage comes last and scales the finished colour.
  if (p.tint) Tint(p, n, s);
  if (p.effect == DrawEffect::FillColor) FillColor(p, n, s);
  else if (p.effect == DrawEffect::AlphaMask || p.effect == DrawEffect::FocusMask) MaskEffect(p, x0, y, n, s);
  if (p.mask >= 0) {
    // Coverage starts at the chunk's first row, not the target's. With y = 70, ch.y0 = 64, a width
    // of 320 and x0 = 10, the offset is 6 * 320 + 10 = 1930.
    const uint8_t* cov = MaskCoverage(f, ch, sc, p.mask) + static_cast<size_t>(y - ch.y0) * f.target->width + x0;
    SpriteMask(cov, p.maskOutside, n, s);
  }
  uint32_t* d = f.target->Row(y) + x0;
  if (p.blend == BlendMode::Additive) BlendAdd(s, n, d);
  else BlendOver(s, n, d);
}

// True when Finish would do nothing but blend. Any modulation pass added to Finish has to be
// tested here too, or the shortcuts would skip it.
bool PlainSpan(const Prepared& p) {
  return !p.tint && p.effect == DrawEffect::None && p.mask < 0;
}

void DrawQuadRow(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p, int y) {
  int x0, x1;
  if (!QuadSpan(p, y, x0, x1)) return;
  const int n = x1 - x0 + 1;
  uint32_t* s = sc.span.data();
  const float py = y + 0.5f;
  switch (p.fetch) {
    case Fetch::Solid:
      if (PlainSpan(p)) { BlendSolid(p.solid, p.blend, n, f.target->Row(y) + x0); return; }
      std::fill(s, s + n, p.solid);
      break;
    case Fetch::Affine: {
      const float* m = p.inv.m;
      float px = x0 + 0.5f;
      float s0 = m[0] * px + m[1] * py + m[2], t0 = m[3] * px + m[4] * py + m[5];
      // With m[3] zero, t is constant along the row, so one blended texture row serves the whole
      // span. With m[1] zero, s does not depend on y, so the column taps can be reused from row to
      // row.
      if (p.bilinear && m[1] == 0.0f && m[3] == 0.0f) FetchSeparable(*p.tex, p.clamp, ToFixed(s0), ToFixed(m[0]), ToFixed(t0), n, s, sc.row, sc.columns);
      else if (p.bilinear) FetchAffine<true>(*p.tex, p.clamp, s0, t0, m[0], m[3], n, s);
      else FetchAffine<false>(*p.tex, p.clamp, s0, t0, m[0], m[3], n, s);
      break;
    }
    case Fetch::Projective:
      if (p.bilinear) FetchProjective<true>(*p.tex, p.clamp, p.inv, x0, py, n, s);
      else FetchProjective<false>(*p.tex, p.clamp, p.inv, x0, py, n, s);
      break;
    case Fetch::Unscaled:  // DrawUnscaledRows
    case Fetch::Mesh: return;
  }
  Finish(f, ch, sc, p, y, x0, n, s);
}

// Texels one to one: the prepared bounds are the rows' exact extent, so no span
// is solved per row.
void DrawUnscaledRows(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p, int y0, int y1) {
  const int x0 = p.bounds.x0, n = p.bounds.x1 - p.bounds.x0;
  const bool plain = PlainSpan(p), additive = p.blend == BlendMode::Additive;
  for (int y = y0; y < y1; ++y) {
    // Prepare cut the bounds to the snapped source, so this stays inside it. With offX = 100,
    // pixel 103 reads texel 3.
    const uint32_t* src = p.tex->Row(y - p.offY) + (x0 - p.offX);
    if (plain) {
      uint32_t* d = f.target->Row(y) + x0;
      if (additive) BlendAdd(src, n, d);
      else BlendOver(src, n, d);
      continue;
    }
    uint32_t* s = sc.span.data();
    // Finish changes the span in place, so the texels are copied first; the plain path above
    // blends straight from the texture.
    std::memcpy(s, src, sizeof(uint32_t) * n);
    Finish(f, ch, sc, p, y, x0, n, s);
  }
}

}  // namespace

// Coverage of a mask set over the chunk's rows (255 inside), made on first use.
const uint8_t* MaskCoverage(const Frame& f, const Chunk& ch, Scratch& sc, int mask) {
  if (sc.masks.size() < f.maskShapes.size()) sc.masks.resize(f.maskShapes.size());
  Scratch::MaskBuf& mb = sc.masks[mask];
  const int w = f.target->width;
  // The chunk index is the whole key, so a buffer kept from another frame must have had its chunk
  // reset before it gets here.
  if (mb.chunk == ch.index) return mb.cov.data();
  mb.chunk = ch.index;
  // Starts at zero because shapes only ever write 255: the set is the union of its shapes, and
  // overlaps are harmless.
  mb.cov.assign(static_cast<size_t>(w) * (ch.y1 - ch.y0), 0);
  if (sc.maskSpan.size() < static_cast<size_t>(w)) sc.maskSpan.resize(w);
  uint32_t* s = sc.maskSpan.data();
  for (const Prepared& shape : f.maskShapes[mask]) {
    const int y0 = std::max(shape.bounds.y0, ch.y0), y1 = std::min(shape.bounds.y1, ch.y1);
    for (int y = y0; y < y1; ++y) {
      int x0, x1;
      if (!QuadSpan(shape, y, x0, x1)) continue;
      const int n = x1 - x0 + 1;
      const float* m = shape.inv.m;
      float px = x0 + 0.5f, py = y + 0.5f;
      if (shape.fetch == Fetch::Projective) FetchProjective<true>(*shape.tex, shape.clamp, shape.inv, x0, py, n, s);
      else FetchAffine<true>(*shape.tex, shape.clamp, m[0] * px + m[1] * py + m[2], m[3] * px + m[4] * py + m[5], m[0], m[3], n, s);
      uint8_t* cov = mb.cov.data() + static_cast<size_t>(y - ch.y0) * w + x0;
      for (int i = 0; i < n; ++i)
        if ((s[i] >> 24) > shape.cutoff) cov[i] = 255;
    }
  }
  return mb.cov.data();
}

// Gives the triangle rows access to Finish, which is local to this file, so meshes get the same
// effects, masks and blending as quads.
void FinishSpan(const Frame& f, const Chunk& ch, Scratch& sc, const Prepared& p, int y, int x0, int n, uint32_t* s) {
  Finish(f, ch, sc, p, y, x0, n, s);
}

void FetchAffineSpan(const Prepared& p, float s0, float t0, float ds, float dt, int n, uint32_t* out) {
  if (p.bilinear) FetchAffine<true>(*p.tex, p.clamp, s0, t0, ds, dt, n, out);
  else FetchAffine<false>(*p.tex, p.clamp, s0, t0, ds, dt, n, out);
}

// Clears first, then draws the commands in list order, so later ones land on top. Writes to the
// target stay within the chunk's rows, so chunks with separate rows can run on different threads,
// each with its own scratch.
void DrawChunk(const Frame& f, const Chunk& ch, Scratch& sc) {
  // Fetches write here without checking the size, so the span must hold a full target row before
  // any command is drawn.
  if (sc.span.size() < static_cast<size_t>(f.target->width)) sc.span.resize(f.target->width);
  if (const std::optional<DrawList::Clear>& clear = f.list->clear) {
    const ClipRect r = clear->rect.Intersect({0, ch.y0, f.target->width, ch.y1});
    if (!r.empty())
      for (int y = r.y0; y < r.y1; ++y) std::fill(f.target->Row(y) + r.x0, f.target->Row(y) + r.x1, clear->color);
  }
  for (const Prepared& p : f.commands) {
    const int y0 = std::max(p.bounds.y0, ch.y0), y1 = std::min(p.bounds.y1, ch.y1);
    if (y0 >= y1) continue;
    // A mesh is not given the row range; DrawTriangle cuts each triangle to the bounds and the
    // chunk itself.
    if (p.fetch == Fetch::Mesh) { DrawMeshRows(f, ch, sc, p); continue; }
    if (p.fetch == Fetch::Unscaled) { DrawUnscaledRows(f, ch, sc, p, y0, y1); continue; }
    for (int y = y0; y < y1; ++y) DrawQuadRow(f, ch, sc, p, y);
  }
}

}  // namespace engine::raster
