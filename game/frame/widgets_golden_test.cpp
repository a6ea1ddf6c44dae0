// Golden frames of the widget demo: the check box waiting after its slide in, and
// the hose line bent to the dragged tool. QV_UPDATE_GOLDEN=1 rewrites them (look
// at them first).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

::testing::AssertionResult MatchesGolden(const std::string& name, int tolerance = 3) {
  const std::string path = std::string(QV_TEST_DATA_DIR) + "/testdata/golden/" + name + ".png";
  std::vector<uint8_t> png = EncodePng(CurrentRenderService()->frame(), PngChannels::RGBA, 9);
  std::string error;
  if (const char* u = std::getenv("QV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!WriteFileAtomic(path, png, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
  }
  DecodedImage got, want;
  if (!DecodeImage(png.data(), png.size(), got, error)) return ::testing::AssertionFailure() << error;
  if (!DecodeImageFile(path, want, error)) return ::testing::AssertionFailure() << "cannot read " << path << ": " << error;
  if (got.width != want.width || got.height != want.height) return ::testing::AssertionFailure() << "size differs";
  for (size_t i = 0; i < got.rgba.size(); ++i)
    if (std::abs(got.rgba[i] - want.rgba[i]) > tolerance)
      return ::testing::AssertionFailure() << name << " differs at pixel " << i / 4;
  return ::testing::AssertionSuccess();
}

class Widgets_Golden : public ::testing::Test {
 protected:
  Widgets_Golden() {
    HarnessConfig c = FrameHarnessConfig();
    c.screenWidth = 320;
    c.screenHeight = 240;
    h = std::make_unique<Harness>(c);
    EXPECT_TRUE(h->LoadScene("Demo_Widgets"));
    t0 = Time::time();
  }
  // Hides every top object but `keep`, centred at `at` with 2 units up and down.
  void Film(std::initializer_list<const char*> keep, Vector3 at) {
    for (const char* name : {"ShowerLine", "SelectItem", "Targets", "RotateGuide", "GuideCircle_0", "CheckRoot", "Canvas"}) {
      bool kept = false;
      for (const char* k : keep) kept = kept || std::string(k) == name;
      h->Find(name)->SetActive(kept);
    }
    Camera::main()->transform()->SetPosition({at.x, at.y, -10});
    Camera::main()->SetOrthographicSize(2.0f);
  }
  std::unique_ptr<Harness> h;
  float t0 = 0;
};

// The box risen and pulsing, before its guide particle first emits.
TEST_F(Widgets_Golden, CheckBoxWaiting) {
  Film({"CheckRoot"}, {4.4f, -2.8f, 0});
  RunTo(*h, t0 + 2.5f);
  EXPECT_TRUE(h->Find("CheckRoot/CheckBox/Button")->GetComponent<Pavix::Module::Input::UserInput>()->enabled());
  EXPECT_TRUE(MatchesGolden("check_box_waiting"));
}

// The hose line laid from its fixed end to the tool's "LinePos", moved by hand.
TEST_F(Widgets_Golden, HoseLineFollowsTheTool) {
  Film({"ShowerLine", "SelectItem"}, {-3.0f, -1.0f, 0});
  h->Find("SelectItem")->transform()->SetPosition({-1.6f, -0.6f, 0});
  h->Step(2);
  EXPECT_TRUE(MatchesGolden("hose_line"));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
