// Bulk conversions between the texture formats and the sampled pixels, four
// pixels at a time with SSE2 (part of every x86-64; other targets take the
// scalar loop). Both give exactly what the one-pixel forms give:
//   ChannelToByte: clamp to 0..1 (NaN reads 0), times 255, + 0.5, truncated;
//   PackPremultiplied (image.h): each colour channel times alpha / 255, rounded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

inline uint8_t ChannelToByte(float v) {
  const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
  return static_cast<uint8_t>(static_cast<int>(c * 255.0f + 0.5f));
}

// n straight-alpha colours to n RGBA byte quadruples.
void ColorsToRgba32(const Color* src, size_t n, uint8_t* dst);
// n RGBA byte quadruples (straight alpha) to n premultiplied pixels.
void Rgba32ToPremultiplied(const uint8_t* src, size_t n, uint32_t* dst);

}  // namespace engine
