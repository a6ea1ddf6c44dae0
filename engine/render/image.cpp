#include "engine/render/image.h"

#include <algorithm>

namespace engine {

uint32_t PackPremultiplied(int r, int g, int b, int a) {
  auto mul = [a](int c) { return static_cast<uint32_t>((c * a + 127) / 255); };
  return MakePixel(mul(r), mul(g), mul(b), static_cast<uint32_t>(a));
}

uint32_t PackPremultiplied(Color c) {
  auto q = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return PackPremultiplied(q(c.r), q(c.g), q(c.b), q(c.a));
}

Color32 UnpackStraight(uint32_t p) {
  uint32_t a = PixelA(p);
  if (a == 0) return {0, 0, 0, 0};
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return {un(PixelR(p)), un(PixelG(p)), un(PixelB(p)), static_cast<uint8_t>(a)};
}

void Image::Resize(int w, int h, uint32_t fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Image::Fill(uint32_t pixel) { std::fill(pixels.begin(), pixels.end(), pixel); }

}  // namespace engine
