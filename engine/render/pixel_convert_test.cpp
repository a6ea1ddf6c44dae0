#include "engine/render/pixel_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/image.h"

namespace engine {
namespace {

TEST(Render_PixelConvert, ColoursQuantiseAsTheOnePixelFormIncludingOddValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -0.1f, 1.5f, nan, inf, -inf, 1e-30f, 0.99999f};
  for (int k = 0; k <= 255; ++k) {  // every step and the half-way points either side of it
    values.push_back(k / 255.0f);
    values.push_back((k + 0.5f) / 255.0f);
    values.push_back(std::nextafter((k + 0.5f) / 255.0f, 0.0f));
  }
  // Each value in each channel, with lengths that leave every tail size.
  std::vector<Color> colours;
  for (size_t i = 0; i < values.size(); ++i)
    colours.push_back({values[i], values[(i + 7) % values.size()], values[(i + 13) % values.size()],
                       values[(i + 29) % values.size()]});
  for (size_t n : {colours.size(), colours.size() - 1, colours.size() - 2, colours.size() - 3, size_t{3}}) {
    std::vector<uint8_t> bytes(n * 4, 0xAB);
    ColorsToRgba32(colours.data(), n, bytes.data());
    for (size_t i = 0; i < n; ++i) {
      const float ch[4] = {colours[i].r, colours[i].g, colours[i].b, colours[i].a};
      for (int c = 0; c < 4; ++c) ASSERT_EQ(bytes[i * 4 + c], ChannelToByte(ch[c])) << "pixel " << i << " channel " << c;
    }
  }
  EXPECT_EQ(ChannelToByte(nan), 0);
  EXPECT_EQ(ChannelToByte(inf), 255);
  EXPECT_EQ(ChannelToByte(0.5f), 128);
}

TEST(Render_PixelConvert, PremultipliesEveryChannelAndAlphaPairExactly) {
  // Pixel (c, a) for every pair; the other channels vary so lanes cannot mix up.
  std::vector<uint8_t> src;
  for (int a = 0; a <= 255; ++a)
    for (int c = 0; c <= 255; ++c) src.insert(src.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c ^ 0x5A), uint8_t(a)});
  const size_t n = src.size() / 4;
  std::vector<uint32_t> out(n);
  Rgba32ToPremultiplied(src.data(), n - 1, out.data());  // odd length: the tail path too
  Rgba32ToPremultiplied(src.data() + (n - 1) * 4, 1, out.data() + n - 1);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &src[i * 4];
    const uint32_t a = p[3];
    const uint32_t want = MakePixel((p[0] * a + 127) / 255, (p[1] * a + 127) / 255, (p[2] * a + 127) / 255, a);
    ASSERT_EQ(out[i], want) << "pixel " << i;
  }
}

}  // namespace
}  // namespace engine
