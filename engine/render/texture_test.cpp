// Textures: pixel access with a bottom-left origin, formats, Apply, copies,
// read-back, image decoding and PNG encoding.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include "engine/render/image_codec.h"
#include "engine/render/test_support/render_test_util.h"

namespace engine {
namespace {

TEST(Render_Texture, PixelsAreRowMajorFromTheBottomLeft) {
  Texture2D t(3, 2);
  t.SetPixel(0, 0, {1, 0, 0, 1});
  t.SetPixel(2, 1, {0, 0, 1, 1});
  t.SetPixel(5, 5, {0, 1, 0, 1});  // outside: ignored
  std::vector<Color> px = t.GetPixels();
  ASSERT_EQ(px.size(), 6u);
  EXPECT_EQ(px[0], (Color{1, 0, 0, 1}));
  EXPECT_EQ(px[2 + 1 * 3], (Color{0, 0, 1, 1}));
  EXPECT_EQ(t.GetPixel(1, 1), Color::Clear());
  EXPECT_EQ(t.GetPixel(-4, 0), (Color{1, 0, 0, 1}));  // outside reads the nearest edge
  std::vector<Color> block = t.GetPixels(1, 1, 2, 1);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[1], (Color{0, 0, 1, 1}));
}

TEST(Render_Texture, FormatsReadBackAsDocumented) {
  struct Case { TextureFormat format; Color in; Color out; };
  const Case cases[] = {
      {TextureFormat::RGBA32, {1, 0.5f, 0, 0.25f}, {1, 128 / 255.f, 0, 64 / 255.f}},
      {TextureFormat::RGB24, {0.2f, 0.4f, 0.6f, 0.1f}, {51 / 255.f, 102 / 255.f, 153 / 255.f, 1}},
      {TextureFormat::Alpha8, {0.3f, 0.3f, 0.3f, 0.5f}, {1, 1, 1, 128 / 255.f}},
      {TextureFormat::RGBAFloat, {0.123456f, 2.5f, -1, 0.5f}, {0.123456f, 2.5f, -1, 0.5f}},
  };
  for (const Case& c : cases) {
    Texture2D t(2, 2, c.format);
    t.SetPixels(std::vector<Color>(4, c.in));
    Color got = t.GetPixel(1, 1);
    EXPECT_FLOAT_EQ(got.r, c.out.r);
    EXPECT_FLOAT_EQ(got.g, c.out.g);
    EXPECT_FLOAT_EQ(got.b, c.out.b);
    EXPECT_FLOAT_EQ(got.a, c.out.a);
  }
}

TEST(Render_Texture, SampledCopyChangesOnlyOnApply) {
  Texture2D t(2, 2);
  EXPECT_EQ(t.sampled().At(0, 0), 0u);
  t.SetPixel(0, 0, {1, 0, 0, 0.5f});
  EXPECT_EQ(t.sampled().At(0, 0), 0u);
  uint64_t v = t.version();
  t.Apply();
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.sampled().At(0, 0), MakePixel(128, 0, 0, 128));  // premultiplied
}

// Glyph pages write raw coverage bytes and upload only the block they changed.
TEST(Render_Texture, RawBlocksAndBlockUploadsTouchOnlyTheirBlock) {
  LogCapture log;
  Texture2D t(4, 3, TextureFormat::Alpha8);
  const uint8_t rows[] = {10, 20, 99, 30, 40, 99};  // two rows of two, pitch 3
  t.SetRawBlock(1, 1, 2, 2, rows, 3);
  EXPECT_EQ(t.rawBytes()[1 * 4 + 1], 10);
  EXPECT_EQ(t.rawBytes()[2 * 4 + 2], 40);
  t.SetPixel(0, 0, {1, 1, 1, 1});  // changed on the CPU, outside the uploaded block
  t.ApplyBlock(1, 1, 2, 5);         // clipped to the texture
  EXPECT_EQ(t.sampled().At(1, 1), MakePixel(10, 10, 10, 10));
  EXPECT_EQ(t.sampled().At(2, 2), MakePixel(40, 40, 40, 40));
  EXPECT_EQ(t.sampled().At(0, 0), 0u);
  t.Apply();
  EXPECT_EQ(t.sampled().At(0, 0), MakePixel(255, 255, 255, 255));

  Texture2D f(2, 2, TextureFormat::RGBAFloat);
  f.SetRawBlock(0, 0, 1, 1, rows, 1);
  t.SetRawBlock(3, 0, 2, 1, rows, 2);
  EXPECT_EQ(log.Count("RENDER: SetRawBlock"), 2);
}

TEST(Render_Texture, WrongSizedWritesAreRefusedWithALogLine) {
  LogCapture log;
  Texture2D t(2, 2);
  t.SetPixels(std::vector<Color>(3, Color::White()));
  t.SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::White()));
  EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
  EXPECT_EQ(log.Count("RENDER: SetPixels"), 2);
  EXPECT_FALSE(t.Reinitialize(0, 5));
  EXPECT_EQ(t.width(), 2);
}

TEST(Render_Texture, CopyTextureAndReinitialize) {
  Texture2D a(4, 4), b(2, 2);
  a.SetPixel(1, 2, {0, 1, 0, 1});
  Graphics::CopyTexture(a, 1, 1, 3, 3, b, 0, 0);  // the part beyond b is skipped
  EXPECT_EQ(b.GetPixel(0, 1), (Color{0, 1, 0, 1}));
  ASSERT_TRUE(b.Reinitialize(5, 3));
  EXPECT_EQ(b.width(), 5);
  EXPECT_EQ(b.GetPixels().size(), 15u);
  EXPECT_EQ(b.GetPixel(0, 1), Color::Clear());
}

TEST(Render_Texture, PngRoundTripAndBadBytes) {
  Texture2D t(3, 2, TextureFormat::RGBA32);
  t.SetPixel(0, 0, {1, 0, 0, 1});
  t.SetPixel(2, 1, {0, 0, 1, 0.5f});
  std::vector<uint8_t> png = t.EncodeToPNG();
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.GetPixel(0, 0), (Color{1, 0, 0, 1}));  // the bottom row stays at the bottom
  EXPECT_NEAR(back.GetPixel(2, 1).a, 0.5f, 0.01f);
  LogCapture log;
  std::vector<uint8_t> junk{1, 2, 3, 4, 5};
  EXPECT_FALSE(back.LoadImage(junk));
  EXPECT_EQ(back.width(), 3);
  EXPECT_TRUE(log.Contains("RENDER: LoadImage"));
}

TEST(Render_Texture, DecodeRefusesImagesOverTheSizeCap) {
  // A valid PNG header claiming 5000 x 5000 pixels (over the pixel cap, under the side cap).
  Image big(1, 1, 0xFFFFFFFFu);
  std::vector<uint8_t> png = EncodePng(big, PngChannels::RGB);
  ASSERT_GT(png.size(), 24u);
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i)); };
  put32(16, 5000);
  put32(20, 5000);
  put32(29, static_cast<uint32_t>(libdeflate_crc32(0, &png[12], 17)));  // the header chunk's checksum
  DecodedImage out;
  std::string error;
  EXPECT_FALSE(DecodeImage(png.data(), png.size(), out, error));
  EXPECT_NE(error.find("larger than allowed"), std::string::npos) << error;
}

TEST(Render_Texture, ReadPixelsFromTheActiveRenderTexture) {
  EngineConfig ec;
  Engine engine(ec);
  InstallRender(engine);
  auto rt = std::make_shared<RenderTexture>(4, 4);
  rt->image().At(1, 2) = PackPremultiplied(Color{0, 0, 1, 0.5f});
  RenderTexture::SetActive(rt);
  Texture2D t(4, 4);
  t.ReadPixels({0, 0, 4, 4}, 0, 0);
  EXPECT_NEAR(t.GetPixel(1, 2).b, 1.0f, 0.01f);
  EXPECT_NEAR(t.GetPixel(1, 2).a, 0.5f, 0.01f);
  Texture2D rgb(2, 2, TextureFormat::RGB24);
  rgb.ReadPixels({1, 2, 2, 2}, 0, 0);  // RGB keeps the pixel as it shows over black
  EXPECT_NEAR(rgb.GetPixel(0, 0).b, 0.5f, 0.01f);
  // A rect hanging over either side copies only the part inside both, in every format.
  for (TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32, TextureFormat::RGBAFloat, TextureFormat::Alpha8}) {
    Texture2D part(3, 3, format);
    part.ReadPixels({-1, 1, 4, 4}, 1, -1);  // source (1, 2) lands on (3, 0): outside; (0, 2) lands on (2, 0)
    rt->image().At(0, 2) = PackPremultiplied(Color{0, 0, 1, 0.5f});
    part.ReadPixels({-1, 1, 4, 4}, 1, -1);
    EXPECT_NEAR(part.GetPixel(2, 0).a, format == TextureFormat::RGB24 ? 1.0f : 0.5f, 0.01f) << static_cast<int>(format);
    EXPECT_EQ(part.GetPixel(1, 0).a, format == TextureFormat::RGB24 ? 1.0f : 0.0f);
    rt->image().At(0, 2) = 0;
  }
  RenderTexture::SetActive(nullptr);
}

}  // namespace
}  // namespace engine
