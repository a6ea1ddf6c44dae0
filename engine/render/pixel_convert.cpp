/*
 * Converts pixel runs in two loops: an SSE2 loop handles blocks of four, and a scalar loop
 * finishes the rest, or does all of them without SSE2. The two must agree bit for bit, so a change
 * to the rounding in one has to be made in the other.
 */
#include "engine/render/pixel_convert.h"

#include <cstring>

#include "engine/render/image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void ColorsToRgba32(const Color* src, size_t n, uint8_t* dst) {
  size_t i = 0;
#if defined(__SSE2__)
  // The loader below reads four packed floats starting at `c.r`, which padding in Color would
  // break.
  static_assert(sizeof(Color) == 4 * sizeof(float));
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  // max(v, 0) takes its second operand for NaN, so NaN reads 0 as in the scalar form.
  auto quantise = [&](const Color& c) {
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&c.r), zero), one);
    // Truncation after adding 0.5 does the rounding: 0.5 becomes 127.5 + 0.5 = 128.
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, k255), half));
  };
  for (; i + 4 <= n; i += 4) {
    // Values are already in 0..255, so the saturating packs only narrow them, and pixel order is
    // kept.
    const __m128i lo = _mm_packs_epi32(quantise(src[i]), quantise(src[i + 1]));
    const __m128i hi = _mm_packs_epi32(quantise(src[i + 2]), quantise(src[i + 3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    uint8_t* d = dst + i * 4;
    d[0] = ChannelToByte(src[i].r);
    d[1] = ChannelToByte(src[i].g);
    d[2] = ChannelToByte(src[i].b);
    d[3] = ChannelToByte(src[i].a);
  }
}

void Rgba32ToPremultiplied(const uint8_t* src, size_t n, uint32_t* dst) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k127 = _mm_set1_epi16(127), k1 = _mm_set1_epi16(1);
  // The arguments run from the highest lane down, so the mask covers lanes 7 and 3, the alphas of
  // the two pixels.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  // Two pixels on 16-bit lanes: (c * a + 127) / 255 as (x + 1 + (x >> 8)) >> 8,
  // exact for every x up to 255 * 255 + 127; the alpha lanes keep their value.
  auto premultiply = [&](__m128i px) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
    // The largest sum, 255 * 255 + 127 = 65152, still fits an unsigned 16-bit lane.
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(px, a), k127);
    // For c = 200 and a = 128, x is 25727, and (25727 + 1 + 100) >> 8 gives 100. The shifts must
    // be logical, because x can exceed 32767.
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, k1), _mm_srli_epi16(x, 8)), 8);
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, q), _mm_and_si128(alphaLanes, px));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
    const __m128i lo = premultiply(_mm_unpacklo_epi8(px, zero)), hi = premultiply(_mm_unpackhi_epi8(px, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    const uint8_t* p = src + i * 4;
    dst[i] = PackPremultiplied(uint32_t{p[0]}, uint32_t{p[1]}, uint32_t{p[2]}, uint32_t{p[3]});
  }
}

}  // namespace engine
