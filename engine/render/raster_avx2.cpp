// AVX2 forms of the hottest span loops, chosen at run time when the CPU has
// AVX2 (every other x86-64 takes the SSE2 forms of raster_simd.h).
#include <immintrin.h>

#include "engine/render/raster_simd.h"

namespace engine::raster {

namespace {

// Eight-pixel form of BlendOverSse, with the tail handed back to it, so both have to give the same
// pixels. Loads and stores are unaligned, so s and d may start at any pixel.
__attribute__((target("avx2"))) void BlendOverAvx2(const uint32_t* s, int n, uint32_t* d) {
  const __m256i zero = _mm256_setzero_si256(), alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i a = _mm256_and_si256(src, alphaMask);
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask))) == 0xFFFFFFFFu) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
      continue;
    }
    // A fully transparent group leaves the destination as it is, without loading it.
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero))) == 0xFFFFFFFFu) continue;
    __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    __m256i slo = _mm256_unpacklo_epi8(src, zero), shi = _mm256_unpackhi_epi8(src, zero);
    // Shuffle 0xFF copies word 3 of each pixel, its alpha, over all four channels. Unpack and the
    // later pack both work within 128-bit halves, so pixel order comes back without a permute.
    __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m256i dlo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(c255, alo)), c128);
    __m256i dhi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(c255, ahi)), c128);
    // Rounded division by 255 in 16 bits. For destination 200 under alpha 128: 200 * 127 + 128 =
    // 25528, plus 25528 >> 8 = 99 gives 25627, and >> 8 gives 100.
    dlo = _mm256_srli_epi16(_mm256_add_epi16(dlo, _mm256_srli_epi16(dlo, 8)), 8);
    dhi = _mm256_srli_epi16(_mm256_add_epi16(dhi, _mm256_srli_epi16(dhi, 8)), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_add_epi8(src, _mm256_packus_epi16(dlo, dhi)));
  }
  if (i < n) BlendOverSse(s + i, n - i, d + i);
}

using BlendFn = void (*)(const uint32_t*, int, uint32_t*);

BlendFn PickBlend() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? BlendOverAvx2 : BlendOverSse;
}

}  // namespace

void BlendOverFast(const uint32_t* s, int n, uint32_t* d) {
  // Chosen on the first call; initialisation of a local static is thread-safe, so several threads
  // may arrive here together.
  static const BlendFn fn = PickBlend();
  fn(s, n, d);
}

}  // namespace engine::raster
