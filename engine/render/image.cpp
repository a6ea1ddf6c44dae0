/*
 * Converts between straight-alpha colours and premultiplied pixels, and sizes and fills the pixel
 * block.
 */
#include "engine/render/image.h"

#include <algorithm>

#include "engine/render/pixel_convert.h"

namespace engine {

uint32_t PackPremultiplied(Color c) {
  return PackPremultiplied(uint32_t{ChannelToByte(c.r)}, uint32_t{ChannelToByte(c.g)}, uint32_t{ChannelToByte(c.b)},
                           uint32_t{ChannelToByte(c.a)});
}

Color32 UnpackStraight(uint32_t p) {
  uint32_t a = PixelA(p);
  if (a == 0) return {0, 0, 0, 0};
  // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap handles
  // channels larger than their alpha.
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return {un(PixelR(p)), un(PixelG(p)), un(PixelB(p)), static_cast<uint8_t>(a)};
}

void Image::Resize(int w, int h, uint32_t fill) {
  // Negative sizes become 0, leaving no pixels.
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Image::Fill(uint32_t pixel) { std::fill(pixels.begin(), pixels.end(), pixel); }

}  // namespace engine
