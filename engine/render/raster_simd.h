// SSE2 kernels of the rasterizer (internal): bilinear taps, the separable
// (unrotated) scaled fetch, tint and source-over for four pixels at a time. SSE2
// is part of every x86-64, so no dispatch is needed; other targets would take
// the scalar forms of raster_ops.h.
#pragma once

#include <emmintrin.h>

#include "engine/render/raster_ops.h"

namespace engine::raster {

#define QV_INLINE inline __attribute__((always_inline))

// Two 8-bit-channel pixels (a, b) lerped: a * (256 - w) + b * w, >> 8, on 16-bit lanes.
QV_INLINE __m128i Lerp16(__m128i a, __m128i b, __m128i w, __m128i wi) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wi), _mm_mullo_epi16(b, w)), 8);
}

// Bilinear taps of rows ra/rb at columns xa/xb, weights 0..255.
QV_INLINE uint32_t Taps(const uint32_t* ra, const uint32_t* rb, int xa, int xb, int wx, int wy) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(ra[xa])), _mm_cvtsi32_si128(static_cast<int>(ra[xb]))), zero);
  __m128i b = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(rb[xa])), _mm_cvtsi32_si128(static_cast<int>(rb[xb]))), zero);
  __m128i v = Lerp16(a, b, _mm_set1_epi16(static_cast<short>(wy)), _mm_set1_epi16(static_cast<short>(256 - wy)));
  const short l = static_cast<short>(256 - wx), r = static_cast<short>(wx);
  __m128i h = _mm_mullo_epi16(v, _mm_set_epi16(r, r, r, r, l, l, l, l));
  h = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
}

// A bilinear sample at 16.16 texel coordinates, taps clamped to the source rect.
QV_INLINE uint32_t BilinearSse(const Image& t, const TexelClamp& c, int32_t fs, int32_t ft) {
  const int32_t fx = fs - 0x8000, fy = ft - 0x8000;
  const int x0 = fx >> 16, y0 = fy >> 16;
  return Taps(t.Row(std::clamp(y0, c.y0, c.y1)), t.Row(std::clamp(y0 + 1, c.y0, c.y1)), std::clamp(x0, c.x0, c.x1),
              std::clamp(x0 + 1, c.x0, c.x1), (fx >> 8) & 0xFF, (fy >> 8) & 0xFF);
}

// The same where every tap is known to lie inside the source rect.
QV_INLINE uint32_t BilinearInside(const Image& t, int32_t fs, int32_t ft) {
  const int32_t fx = fs - 0x8000, fy = ft - 0x8000;
  const int x0 = fx >> 16;
  const uint32_t* ra = t.Row(fy >> 16);
  return Taps(ra, ra + t.width, x0, x0 + 1, (fx >> 8) & 0xFF, (fy >> 8) & 0xFF);
}

// Narrows [i0, i1) to the steps i where lo <= (v0 + i * d - 0x8000) >> 16 and the
// tap after it, one texel on, is still <= hi: both taps inside [lo, hi].
inline void InsideSteps(int32_t v0, int32_t d, int lo, int hi, int& i0, int& i1) {
  // f(i) = v0 - 0x8000 + i d must lie in [lo << 16, hi << 16) for floor(f) and floor(f) + 1 to fit.
  const int64_t a = static_cast<int64_t>(v0) - 0x8000, minV = static_cast<int64_t>(lo) << 16, maxV = static_cast<int64_t>(hi) << 16;
  if (d == 0) { if (a < minV || a >= maxV) i1 = i0; return; }
  auto ceilDiv = [](int64_t p, int64_t q) { return p / q + ((p % q != 0) && ((p > 0) == (q > 0))); };
  auto floorDiv = [](int64_t p, int64_t q) { return p / q - ((p % q != 0) && ((p > 0) != (q > 0))); };
  int64_t first, last;  // inclusive bounds of i
  if (d > 0) { first = ceilDiv(minV - a, d); last = floorDiv(maxV - 1 - a, d); }
  else { first = ceilDiv(maxV - 1 - a, d); last = floorDiv(minV - a, d); }
  // Kept inside the steps given: none inside leaves an empty range, not one past the end.
  const int end = i1;
  i0 = static_cast<int>(std::clamp<int64_t>(first, i0, end));
  i1 = static_cast<int>(std::clamp<int64_t>(last + 1, i0, end));
}

// Source over destination for n premultiplied pixels.
inline void BlendOverSse(const uint32_t* s, int n, uint32_t* d) {
  const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i a = _mm_and_si128(src, alphaMask);
    int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask));
    if (opaque == 0xFFFF) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src); continue; }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m128i dlo = _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(c255, alo));
    __m128i dhi = _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(c255, ahi));
    dlo = _mm_add_epi16(dlo, c128);
    dhi = _mm_add_epi16(dhi, c128);
    dlo = _mm_srli_epi16(_mm_add_epi16(dlo, _mm_srli_epi16(dlo, 8)), 8);  // / 255, rounded
    dhi = _mm_srli_epi16(_mm_add_epi16(dhi, _mm_srli_epi16(dhi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(src, _mm_packus_epi16(dlo, dhi)));
  }
  for (; i < n; ++i) {
    uint32_t p = s[i], a = p >> 24;
    if (a == 255) d[i] = p;
    else if (a != 0) d[i] = Over(p, d[i]);
  }
}

// Per-channel multiply by 0..256 factors (rounded), four pixels at a time.
inline void ModulateSse(uint32_t* s, int n, uint32_t fr, uint32_t fg, uint32_t fb, uint32_t fa) {
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  const __m128i f = _mm_set_epi16(static_cast<short>(fa), static_cast<short>(fb), static_cast<short>(fg), static_cast<short>(fr),
                                  static_cast<short>(fa), static_cast<short>(fb), static_cast<short>(fg), static_cast<short>(fr));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), f), c128), 8);
    __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), f), c128), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) s[i] = Modulate(s[i], fr, fg, fb, fa);
}

// Column taps of an unrotated scaled span: for each pixel the left texel (as an
// offset into the blended row) and its weight pair, laid out for two pixels a step.
struct SeparableColumns {
  int32_t fs = 0, dfs = 0, base = 0;
  int n = -1;
  std::vector<int32_t> index;
  std::vector<int16_t> weights;  // per pixel: 4 x (256 - w), then per pixel pair layout below
};

inline void BuildColumns(SeparableColumns& t, int32_t fs, int32_t dfs, int base, int n) {
  if (t.n == n && t.fs == fs && t.dfs == dfs && t.base == base) return;
  t.fs = fs; t.dfs = dfs; t.base = base; t.n = n;
  t.index.resize(static_cast<size_t>(n) + 1);
  t.weights.resize(static_cast<size_t>(n + 1) * 4);
  for (int i = 0; i < n; ++i, fs += dfs) {
    const int32_t fx = fs - 0x8000;
    t.index[i] = (fx >> 16) - base;
    const int16_t w = static_cast<int16_t>((fx >> 8) & 0xFF);
    for (int k = 0; k < 4; ++k) t.weights[static_cast<size_t>(i) * 4 + k] = w;
  }
}

// An unrotated scaled span: rows ya and yb of the texture are blended once over
// the texels the span touches, then each pixel lerps two neighbours of that row.
// The row is padded by one texel on each side, so the inner loop needs no clamps;
// the column taps are worked out once per command (every row of it has the same).
inline void FetchSeparable(const Image& t, const TexelClamp& c, int32_t fs, int32_t dfs, int32_t ft, int n,
                           uint32_t* out, std::vector<uint32_t>& rowScratch, SeparableColumns& cols) {
  const int32_t fy = ft - 0x8000;
  const int wy = (fy >> 8) & 0xFF;
  const uint32_t* ra = t.Row(std::clamp(fy >> 16, c.y0, c.y1));
  const uint32_t* rb = t.Row(std::clamp((fy >> 16) + 1, c.y0, c.y1));
  const int width = c.x1 - c.x0 + 1;
  if (rowScratch.size() < static_cast<size_t>(width) + 4) rowScratch.resize(width + 4);
  uint32_t* v = rowScratch.data() + 1;  // v[i] is texel c.x0 + i; v[-1] and v[width] repeat the edges
  const __m128i zero = _mm_setzero_si128();
  const __m128i w = _mm_set1_epi16(static_cast<short>(wy)), wi = _mm_set1_epi16(static_cast<short>(256 - wy));
  const int32_t fxFirst = fs - 0x8000, fxLast = fs + dfs * (n - 1) - 0x8000;
  const int lo = std::clamp(std::min(fxFirst, fxLast) >> 16, c.x0, c.x1);
  const int hi = std::clamp((std::max(fxFirst, fxLast) >> 16) + 1, c.x0, c.x1);
  int x = lo;
  for (; x + 1 <= hi; x += 2) {
    __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra + x)), zero);
    __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rb + x)), zero);
    __m128i r = Lerp16(a, b, w, wi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(v + (x - c.x0)), _mm_packus_epi16(r, r));
  }
  for (; x <= hi; ++x) v[x - c.x0] = Lerp(ra[x], rb[x], static_cast<uint32_t>(wy));
  if (lo == c.x0) v[-1] = v[0];
  if (hi == c.x1) v[width] = v[width - 1];
  BuildColumns(cols, fs, dfs, c.x0, n);
  const int32_t* idx = cols.index.data();
  const int16_t* wt = cols.weights.data();
  const __m128i c256 = _mm_set1_epi16(256);
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    __m128i p0 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + idx[i])), zero);
    __m128i p1 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + idx[i + 1])), zero);
    __m128i wv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wt + static_cast<size_t>(i) * 4));
    __m128i r = Lerp16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1), wv, _mm_sub_epi16(c256, wv));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(r, r));
  }
  for (; i < n; ++i) out[i] = Lerp(v[idx[i]], v[idx[i] + 1], static_cast<uint32_t>(wt[static_cast<size_t>(i) * 4]));
}

}  // namespace engine::raster
