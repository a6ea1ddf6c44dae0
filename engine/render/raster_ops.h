// Span operations of the rasterizer (internal). One row of one command goes
// through a short pipeline of tight loops over a scratch span: fetch (sample the
// texture or fill a colour), modulate (tint, vertex colours, fill colour, alpha or
// focus mask, sprite-mask coverage), blend into the target row. Each loop is
// chosen per command, so none of them branches per pixel on the draw state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine::raster {

// --- pixel arithmetic on premultiplied RGBA8 -----------------------------------

inline constexpr uint32_t kRB = 0x00FF00FFu;

// x * a / 255 for two 8-bit channels held in the low bytes of each 16-bit half.
inline uint32_t Mul255Pair(uint32_t pair, uint32_t a) {
  uint32_t t = pair * a + 0x00800080u;
  return ((t + ((t >> 8) & kRB)) >> 8) & kRB;
}
// Every channel times a / 255.
inline uint32_t Scale(uint32_t p, uint32_t a) {
  return Mul255Pair(p & kRB, a) | (Mul255Pair((p >> 8) & kRB, a) << 8);
}
// Source over destination, both premultiplied.
inline uint32_t Over(uint32_t s, uint32_t d) { return s + Scale(d, 255u - (s >> 24)); }
// Saturating add of every channel.
inline uint32_t AddSat(uint32_t s, uint32_t d) {
  uint32_t rb = (s & kRB) + (d & kRB);
  uint32_t ag = ((s >> 8) & kRB) + ((d >> 8) & kRB);
  rb |= 0x01000100u - ((rb >> 8) & kRB);
  ag |= 0x01000100u - ((ag >> 8) & kRB);
  return (rb & kRB) | ((ag & kRB) << 8);
}
// a + (b - a) * w / 256 for two channels at once; w in 0..256.
inline uint32_t LerpPair(uint32_t a, uint32_t b, uint32_t w) {
  return ((a * (256u - w) + b * w) >> 8) & kRB;
}
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  return LerpPair(a & kRB, b & kRB, w) | (LerpPair((a >> 8) & kRB, (b >> 8) & kRB, w) << 8);
}
// Per-channel multiply by 0..256 factors (r, g, b, a).
inline uint32_t Modulate(uint32_t p, uint32_t fr, uint32_t fg, uint32_t fb, uint32_t fa) {
  return MakePixel((PixelR(p) * fr + 128) >> 8, (PixelG(p) * fg + 128) >> 8, (PixelB(p) * fb + 128) >> 8,
                   (PixelA(p) * fa + 128) >> 8);
}

// --- sampling ------------------------------------------------------------------

// Inclusive texel rectangle that taps are clamped to.
struct TexelClamp {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline uint32_t Bilinear(const Image& t, const TexelClamp& c, int32_t fs, int32_t ft) {
  // fs, ft: 16.16 fixed texel coordinates of the sample point.
  int32_t fx = fs - 0x8000, fy = ft - 0x8000;
  int x0 = fx >> 16, y0 = fy >> 16;
  uint32_t wx = (static_cast<uint32_t>(fx) >> 8) & 0xFF, wy = (static_cast<uint32_t>(fy) >> 8) & 0xFF;
  int xa = std::clamp(x0, c.x0, c.x1), xb = std::clamp(x0 + 1, c.x0, c.x1);
  int ya = std::clamp(y0, c.y0, c.y1), yb = std::clamp(y0 + 1, c.y0, c.y1);
  const uint32_t* ra = t.Row(ya);
  const uint32_t* rb = t.Row(yb);
  uint32_t top = Lerp(ra[xa], ra[xb], wx);
  uint32_t bot = Lerp(rb[xa], rb[xb], wx);
  return Lerp(top, bot, wy);
}

inline uint32_t Nearest(const Image& t, const TexelClamp& c, int32_t fs, int32_t ft) {
  int x = std::clamp(fs >> 16, c.x0, c.x1), y = std::clamp(ft >> 16, c.y0, c.y1);
  return t.Row(y)[x];
}

// Alpha (0..255) of a mask texture at uv (0..1) with the texture's wrap mode.
uint32_t MaskAlphaAt(const Texture& tex, float u, float v);

inline int32_t ToFixed(float v) {
  v = std::clamp(v * 65536.0f, -2.0e9f, 2.0e9f);
  return static_cast<int32_t>(std::lrint(v));
}

// Narrows [lo, hi] (integer pixel x) to where A*x + B >= 0 (or > 0 when strict).
inline void Narrow(float A, float B, bool strict, int& lo, int& hi) {
  if (std::fabs(A) < 1e-12f) {
    if (strict ? !(B > 0.0f) : !(B >= 0.0f)) { lo = 1; hi = 0; }
    return;
  }
  float v = std::clamp(-B / A, -1.0e7f, 1.0e7f);
  if (A > 0) {
    int m = strict ? static_cast<int>(std::floor(v)) + 1 : static_cast<int>(std::ceil(v));
    lo = std::max(lo, m);
  } else {
    int m = strict ? static_cast<int>(std::ceil(v)) - 1 : static_cast<int>(std::floor(v));
    hi = std::min(hi, m);
  }
}

}  // namespace engine::raster
