// Golden frames of two guides of the demo scene, each filmed alone at a set
// moment of its gesture. QV_UPDATE_GOLDEN=1 rewrites them (look at them first).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "module/guides/guides_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

::testing::AssertionResult MatchesGolden(const std::string& name, int tolerance = 3) {
  std::string path = std::string(QV_TEST_DATA_DIR) + "/testdata/golden/" + name + ".png";
  std::vector<uint8_t> png = EncodePng(CurrentRenderService()->frame(), PngChannels::RGBA, 9);
  if (const char* u = std::getenv("QV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    if (!WriteFileAtomic(path, png, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
  }
  DecodedImage got, want;
  std::string error;
  if (!DecodeImage(png.data(), png.size(), got, error)) return ::testing::AssertionFailure() << error;
  if (!DecodeImageFile(path, want, error)) return ::testing::AssertionFailure() << "cannot read " << path << ": " << error;
  if (got.width != want.width || got.height != want.height) return ::testing::AssertionFailure() << "size differs";
  int worst = 0;
  size_t at = 0;
  for (size_t i = 0; i < got.rgba.size(); ++i)
    if (int d = std::abs(got.rgba[i] - want.rgba[i]); d > worst) worst = d, at = i / 4;
  if (worst > tolerance)
    return ::testing::AssertionFailure() << name << ": a channel differs by " << worst << " at pixel (" << at % got.width
                                         << ", " << at / got.width << ")";
  return ::testing::AssertionSuccess();
}

class Guides_Golden : public GuidesScene {
 protected:
  // Hides every guide but `keep` and centres the camera on it.
  void Film(const char* keep) {
    for (const char* g : {"AllSide", "Circle", "Drag", "DragTwoSide", "Hold", "Touch"})
      if (std::string(g) != keep) h.Find(g)->SetActive(false);
    Camera* camera = Camera::main();
    Vector3 at = h.Find(keep)->transform()->position();
    camera->transform()->SetPosition({at.x, at.y, -10});
    camera->SetOrthographicSize(1.8f);
  }
};

}  // namespace

// The touch hand pressing, the tap mark shown beneath it.
TEST_F(Guides_Golden, TouchPressing) {
  Film("Touch");
  RunTo(1.35f);
  EXPECT_TRUE(MatchesGolden("touch_pressing"));
}

// The drag hand pressing half way along its move, its trail behind it.
TEST_F(Guides_Golden, DragMidMove) {
  Film("Drag");
  RunTo(2.1f);
  EXPECT_TRUE(MatchesGolden("drag_mid_move"));
}

}  // namespace Pavix::Module::Test
