#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_service.h"
#include "module/resolution/resolution_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

void ExpectNear(Vector2 got, Vector2 want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what << ".x";
  EXPECT_NEAR(got.y, want.y, tol) << what << ".y";
}

// Whether the frame's pixel at (x, y) is the screen's black (outside every viewport).
bool IsBar(int x, int y) {
  const Image& f = CurrentRenderService()->frame();
  uint32_t p = f.pixels[static_cast<size_t>(y) * f.width + x];
  return (p & 0x00FFFFFFu) == 0;
}

}  // namespace

// Screens from 1.2:1 to 3:1, 720 pixels high: the orthographic size, the game
// area in units and pixels, the viewport, and the bars in the drawn frame.
TEST(Module_CameraAutoAspect, ScreenSizeTable) {
  struct Row { int w; float ortho; Vector2 size; Vector2 pixels; Rect viewport; };
  const Row rows[] = {
      {864, 4.8f, {6.4f, 4.8f}, {864, 648}, {0, 0.05f, 1, 0.9f}},                        // 1.2:1, bars above and below
      {960, 4.8f, {6.4f, 4.8f}, {960, 720}, {0, 0, 1, 1}},                               // 4:3
      {1280, 3.6f, {6.4f, 3.6f}, {1280, 720}, {0, 0, 1, 1}},                             // 16:9, width branch
      {1440, 3.6f, {7.2f, 3.6f}, {1440, 720}, {0, 0, 1, 1}},                             // 2:1
      {1560, 3.6f, {7.8f, 3.6f}, {1560, 720}, {0, 0, 1, 1}},                             // 13:6
      {1728, 3.6f, {7.8f, 3.6f}, {1560, 720}, {(1 - 7.8f / 8.64f) / 2, 0, 7.8f / 8.64f, 1}},  // 2.4:1
      {2160, 3.6f, {7.8f, 3.6f}, {1560, 720}, {(1 - 7.8f / 10.8f) / 2, 0, 7.8f / 10.8f, 1}},  // 3:1
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x 720");
    Harness h(ResolutionHarnessConfig(r.w, 720));
    Resolution::CameraAutoAspect* fit = MakeFittedCamera();
    h.Step(1);
    Camera* cam = fit->GetComponent<Camera>();
    EXPECT_NEAR(cam->orthographicSize(), r.ortho, 1e-4f);
    ExpectNear(Manager().GameRealSize(), r.size, 1e-4f, "GameRealSize");
    ExpectNear(Manager().GameRealResolution(), r.pixels, 1e-2f, "GameRealResolution");
    Rect v = cam->rect();
    ExpectNear({v.x, v.y}, {r.viewport.x, r.viewport.y}, 1e-4f, "viewport position");
    ExpectNear({v.width, v.height}, {r.viewport.width, r.viewport.height}, 1e-4f, "viewport size");
    // What the child sees: black bars where the viewport leaves the screen, the
    // camera's background inside.
    const int mid = 360;
    EXPECT_FALSE(IsBar(r.w / 2, mid));
    EXPECT_EQ(IsBar(2, mid), v.x > 0.01f);
    EXPECT_EQ(IsBar(r.w / 2, 2), v.y > 0.01f);
  }
}

TEST(Module_CameraAutoAspect, ResizeNotifiesBeforeStoringOncePerChangedValue) {
  Harness h(ResolutionHarnessConfig(1280, 720));
  MakeFittedCamera();
  h.Step(1);
  std::vector<std::string> seen;
  Manager().OnChangedResolution.AddListener([&] {
    Vector2 s = Manager().GameRealSize(), p = Manager().GameRealResolution();
    seen.push_back(std::to_string(s.x).substr(0, 3) + "/" + std::to_string(static_cast<int>(p.x)));
  });
  CurrentRenderService()->SetScreenSize(1728, 720);
  h.Step(1);
  // First the size changes (the listener still reads the old one), then the pixels.
  EXPECT_EQ(seen, (std::vector<std::string>{"6.4/1280", "7.8/1280"}));
  h.Step(3);
  EXPECT_EQ(seen.size(), 2u);  // nothing changes: no more notifications
}

TEST(Module_CameraAutoAspect, ZeroSizedScreenKeepsTheLastValues) {
  // Without the render part the screen size is read from the settings, so a
  // minimised window (0 x 0) can be played.
  Engine e;
  e.settings().Set("screen.width", 1728);
  e.settings().Set("screen.height", 720);
  Resolution::CameraAutoAspect* fit = MakeFittedCamera();
  e.RunFrame(1 / 60.0f);
  Camera* cam = fit->GetComponent<Camera>();
  Rect before = cam->rect();
  ASSERT_NEAR(Manager().GameRealSize().x, 7.8f, 1e-4f);
  int notes = 0;
  Manager().OnChangedResolution.AddListener([&] { ++notes; });
  for (auto [w, h] : {std::pair{0, 0}, std::pair{1728, 0}, std::pair{0, 720}}) {
    e.settings().Set("screen.width", w);
    e.settings().Set("screen.height", h);
    e.RunFrame(1 / 60.0f);
    EXPECT_NEAR(Manager().GameRealSize().x, 7.8f, 1e-4f);
    EXPECT_NEAR(Manager().GameRealResolution().x, 1560.0f, 1e-2f);
    EXPECT_NEAR(cam->orthographicSize(), 3.6f, 1e-4f);
    EXPECT_EQ(cam->rect().width, before.width);
  }
  EXPECT_EQ(notes, 0);
}

}  // namespace Pavix::Module::Test
