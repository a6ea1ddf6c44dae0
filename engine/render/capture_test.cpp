// Photo capture: a second camera rendered on demand into a 936 x 600 render
// texture, read back into an RGB texture and written as PNG.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/image_codec.h"
#include "engine/render/test_support/render_test_util.h"
#include "engine/storage/files.h"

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

  // A folder standing where the file goes: the save fails and reports it.
  LogCapture log;
  const std::string blocked = Temp("blocked.png");
  std::filesystem::remove_all(blocked);
  std::filesystem::create_directories(blocked + "/inside");
  render_->SavePngAsync(render_->frame(), PngChannels::RGB, blocked,
                        [&](bool success, const std::string&) { ok = success; ++calls; });
  // On the stepped clock the result comes in the next frame's Render phase, never
  // in the asking frame's and never later, however long the worker takes.
  DrawFrame();
  EXPECT_EQ(calls, 1);
  DrawFrame();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains("RENDER: saving a PNG failed"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
}

// A crash between writing the new file and renaming it over the old one leaves
// the old photo whole; missing parent folders are made.
TEST_F(Render_Capture, AsyncSaveNeverLeavesATornFile) {
  Camera* cam = MakeCamera(3.6f, {1, 0, 0, 1});
  DrawFrame();
  const std::string path = Temp("deep/er/photo.png");
  std::filesystem::remove_all(Temp("deep"));
  bool ok = false;
  render_->SavePngAsync(render_->frame(), PngChannels::RGB, path, [&](bool success, const std::string&) { ok = success; });
  render_->FinishPendingSaves();
  ASSERT_TRUE(ok);
  std::ifstream first(path, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());

  LogCapture log;
  cam->SetBackgroundColor({0, 0, 1, 1});
  DrawFrame();
  files::testing::InterruptBeforeRename(true);
  render_->SavePngAsync(render_->frame(), PngChannels::RGB, path, [&](bool success, const std::string&) { ok = success; });
  render_->FinishPendingSaves();
  files::testing::InterruptBeforeRename(false);
  EXPECT_FALSE(ok);
  std::ifstream again(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);
  Image back;
  ASSERT_TRUE(testing::ReadPngForTest(path, back, nullptr));
  EXPECT_EQ(back.At(5, 5), PackPremultiplied(Color{1, 0, 0, 1}));
  std::filesystem::remove_all(Temp("deep"));
}

}  // namespace
}  // namespace engine
