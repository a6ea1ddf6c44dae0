// Image: a block of RGBA8 pixels with premultiplied alpha, bottom row first.
//
// The one pixel format the rasterizer reads and writes: the frame every camera
// draws into, render textures, and the sampled copy of every texture. The frame
// (RenderService::frame) is what the window shows, screenshots save and photo
// capture reads back, so all three see the same pixels. A pixel is one uint32_t
// whose bytes in memory are R, G, B, A (little-endian 0xAABBGGRR). Plain value
// type; no locking (the window copies the frame before presenting it elsewhere).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One 0..255 channel times a 0..255 alpha, rounded (c when a is 255).
inline constexpr uint32_t PremultiplyChannel(uint32_t c, uint32_t a) { return (c * a + 127) / 255; }
// Packs a premultiplied pixel from straight-alpha 0..255 channels.
inline constexpr uint32_t PackPremultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return PremultiplyChannel(r, a) | (PremultiplyChannel(g, a) << 8) | (PremultiplyChannel(b, a) << 16) | (a << 24);
}
inline uint32_t PackPremultiplied(int r, int g, int b, int a) {
  return PackPremultiplied(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b),
                           static_cast<uint32_t>(a));
}
// Packs a premultiplied pixel from a straight-alpha colour (channels clamped to 0..1).
uint32_t PackPremultiplied(Color c);
// Back to straight alpha (RGB of a fully transparent pixel read as 0).
Color32 UnpackStraight(uint32_t premultiplied);

inline constexpr uint32_t PixelR(uint32_t p) { return p & 0xFFu; }
inline constexpr uint32_t PixelG(uint32_t p) { return (p >> 8) & 0xFFu; }
inline constexpr uint32_t PixelB(uint32_t p) { return (p >> 16) & 0xFFu; }
inline constexpr uint32_t PixelA(uint32_t p) { return p >> 24; }
inline constexpr uint32_t MakePixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, row 0 at the bottom

  Image() = default;
  Image(int w, int h, uint32_t fill = 0) { Resize(w, h, fill); }
  void Resize(int w, int h, uint32_t fill = 0);
  void Fill(uint32_t pixel);
  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
