// Photo capture: a second camera rendered on demand into a 936 x 600 render
// texture, read back into an RGB texture and written as PNG.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image_codec.h"
#include "engine/render/test_support/render_test_util.h"

namespace engine {
namespace {

using testing::SolidSprite;

class Render_Capture : public testing::RenderFixture {
 protected:
  Render_Capture() : RenderFixture(1280, 720) {}
  std::string Temp(const std::string& name) { return ::testing::TempDir() + "render_capture_" + name; }
};

TEST_F(Render_Capture, SecondCameraIntoRenderTextureWritesAnRgbPng) {
  MakeCamera(3.6f, {0, 0, 0, 1});
  MakeSprite("photo-subject", SolidSprite(100, 100, {1, 0, 0, 1}, 100.0f), {0, 0, 0});
  GameObject* capGo = GameObject::Create("CaptureCamera");
  capGo->transform()->SetPosition({1, 0, -10});  // framed differently from the main camera
  Camera* cap = capGo->AddComponent<Camera>();
  cap->SetOrthographicSize(3.0f);
  cap->SetBackgroundColor({0, 0, 1, 1});
  cap->SetEnabled(false);  // drawn on demand only
  DrawFrame();

  auto rt = std::make_shared<RenderTexture>(936, 600, 24);
  cap->SetTargetTexture(rt);
  auto photo = std::make_shared<Texture2D>(936, 600, TextureFormat::RGB24);
  cap->Render();
  RenderTexture::SetActive(rt);
  photo->ReadPixels({0, 0, 936, 600}, 0, 0);
  photo->Apply();
  RenderTexture::SetActive(nullptr);
  // The subject is 1 unit wide at the capture camera's x = -1: left of centre.
  const float ppu = 600.0f / 6.0f;
  EXPECT_EQ(photo->GetPixel(static_cast<int>(468 - 1.0f * ppu), 300), (Color{1, 0, 0, 1}));
  EXPECT_EQ(photo->GetPixel(900, 30), (Color{0, 0, 1, 1}));
  EXPECT_EQ(rt->sampled().width, 936);

  std::vector<uint8_t> png = photo->EncodeToPNG();
  std::string path = Temp("photo.png");
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, png, error)) << error;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
  EXPECT_EQ(img.width, 936u);
  EXPECT_EQ(img.height, 600u);
  EXPECT_EQ(img.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  EXPECT_EQ(PNG_IMAGE_SAMPLE_CHANNELS(img.format), 3u);
  png_image_free(&img);
  // The main frame is untouched by the capture.
  EXPECT_EQ(render_->frame().At(1270, 710), PackPremultiplied(Color{0, 0, 0, 1}));
}

TEST_F(Render_Capture, AsyncSaveReportsOnTheMainThreadInALaterFrame) {
  MakeCamera(3.6f, {0, 1, 0, 1});
  DrawFrame();
  std::string path = Temp("async.png");
  std::filesystem::remove(path);
  int calls = 0;
  bool ok = false;
  render_->SavePngAsync(render_->frame(), PngChannels::RGB, path, [&](bool success, const std::string&) {
    ++calls;
    ok = success;
  });
  EXPECT_EQ(calls, 0);
  render_->FinishPendingSaves();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ok);
  Image back;
  int channels = 0;
  ASSERT_TRUE(testing::ReadPngForTest(path, back, &channels));
  EXPECT_EQ(channels, 3);
  EXPECT_EQ(back.At(5, 5), PackPremultiplied(Color{0, 1, 0, 1}));

  LogCapture log;
  render_->SavePngAsync(render_->frame(), PngChannels::RGB, Temp("no/such/dir/x.png"),
                        [&](bool success, const std::string&) { ok = success; ++calls; });
  for (int i = 0; i < 200 && calls < 2; ++i) DrawFrame();  // finished saves report in a Render phase
  render_->FinishPendingSaves();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains("RENDER: saving a PNG failed"));
}

}  // namespace
}  // namespace engine
