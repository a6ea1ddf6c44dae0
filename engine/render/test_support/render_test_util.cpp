// Built into the test binary only (see CMakeLists.txt).
#include "engine/render/test_support/render_test_util.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/image_codec.h"

namespace engine::testing {

std::shared_ptr<Texture2D> SolidTexture(int w, int h, Color c) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->SetPixels(std::vector<Color>(static_cast<size_t>(w) * h, c));
  // SetPixels changes only the stored pixels; without Apply the texture would still be sampled as
  // cleared.
  t->Apply();
  return t;
}

std::shared_ptr<Sprite> SolidSprite(int w, int h, Color c, float ppu) {
  return Sprite::Create(SolidTexture(w, h, c), {0, 0, float(w), float(h)}, {0.5f, 0.5f}, ppu);
}

std::shared_ptr<Texture2D> QuadrantTexture(int n) {
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The split rounds down: with n = 5 it falls at 2, so the right and top parts get the extra
      // column and row.
      bool right = x >= n / 2, top = y >= n / 2;
      Color c = top ? (right ? Color::White() : Color{0, 0, 1, 1}) : (right ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

RenderFixture::RenderFixture(int width, int height, std::string assets) {
  EngineConfig ec;
  ec.assetsDir = std::move(assets);
  engine_ = std::make_unique<Engine>(ec);
  // The settings are written before InstallRender so that they are already in place when the
  // render part is installed; the service can be looked up only after that.
  engine_->settings().Set("screen.width", width);
  engine_->settings().Set("screen.height", height);
  engine_->settings().Set("render.threads", 2);
  engine_->settings().Set("render.sorting_layers", nlohmann::json::array({"Back", "Default", "Front"}));
  InstallRender(*engine_);
  render_ = engine_->TryGet<RenderService>();
}

Camera* RenderFixture::MakeCamera(float halfHeight, Color clear) {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  Camera* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(halfHeight);
  cam->SetBackgroundColor(clear);
  return cam;
}

SpriteRenderer* RenderFixture::MakeSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 pos, int order) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(std::move(sprite));
  sr->SetSortingOrder(order);
  return sr;
}

const Image& RenderFixture::DrawFrame() {
  // The fixed step of 1/60 s keeps animated scenes repeatable from run to run. The result refers
  // to the service's own image, so copy it before drawing again if two frames are to be compared.
  engine_->RunFrame(1.0f / 60.0f);
  return render_->frame();
}

Color32 PixelAt(const Image& img, int x, int y) { return UnpackStraight(img.At(x, y)); }

bool ReadPngForTest(const std::string& path, Image& out, int* channels) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // The channel count must be taken before the format is replaced below; after that it would be 4
  // for any file.
  if (channels) *channels = PNG_IMAGE_SAMPLE_CHANNELS(img.format);
  img.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means tightly packed rows, top row first, which is what the index below
  // relies on.
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) return false;
  out.Resize(static_cast<int>(img.width), static_cast<int>(img.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // PNG rows run from the top and Image rows from the bottom: in an image 4 high, y = 0 reads
      // file row 3.
      const uint8_t* p = &buf[(static_cast<size_t>(out.height - 1 - y) * out.width + x) * 4];
      out.At(x, y) = PackPremultiplied(p[0], p[1], p[2], p[3]);
    }
  return true;
}

::testing::AssertionResult MatchesGolden(const Image& image, const std::string& name, int tolerance) {
  std::string path = std::string(QV_TEST_DATA_DIR) + "/testdata/golden/" + name + ".png";
  // Only the exact value "1" rewrites the golden file; the test then succeeds without comparing
  // anything.
  if (const char* u = std::getenv("QV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    if (!WriteFileAtomic(path, EncodePng(image, PngChannels::RGBA, 9), error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "golden written";
  }
  Image want;
  if (!ReadPngForTest(path, want)) return ::testing::AssertionFailure() << "cannot read " << path << " (QV_UPDATE_GOLDEN=1 writes it)";
  // Sizes must agree before the loop, which reads both images with the same coordinates.
  if (want.width != image.width || want.height != image.height)
    return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height << " != " << want.width << "x" << want.height;
  int worst = 0, wx = 0, wy = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Both images hold premultiplied pixels, so both are unpacked the same way before comparing.
      // The channels widen to int in the subtraction, so a negative difference doesn't wrap.
      Color32 a = UnpackStraight(image.At(x, y)), b = UnpackStraight(want.At(x, y));
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      // The strict comparison keeps the first place where the largest difference occurs, counting
      // rows from the bottom.
      if (d > worst) { worst = d; wx = x; wy = y; }
    }
  // The limit is inclusive: with a tolerance of 3, a difference of 3 passes and 4 fails. The
  // rendered image is saved on failure so that it can be looked at beside the golden one.
  if (worst > tolerance) {
    std::string got = ::testing::TempDir() + name + ".got.png";
    std::string error;
    WriteFileAtomic(got, EncodePng(image, PngChannels::RGBA, 6), error);
    return ::testing::AssertionFailure() << name << ": channel differs by " << worst << " at (" << wx << ", " << wy
                                         << "); this run's image: " << got;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
