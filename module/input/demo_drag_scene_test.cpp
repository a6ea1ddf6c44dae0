#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "module/input/input_test_support.h"

using namespace engine;
using Pavix::Module::Input::UserInput;

namespace Pavix::Module::Test {

namespace {

// The frame's colour at a world point, as straight RGB bytes.
Color32 ColourAt(Vector3 world) {
  Vector2 p = ToScreen(world);
  return UnpackStraight(CurrentRenderService()->frame().At(static_cast<int>(p.x), static_cast<int>(p.y)));
}

bool Near(Color32 c, int r, int g, int b) {
  return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

// Writes the frame as PNG when QV_DEMO_SHOT_DIR names a folder (to look at it).
void SaveShotIfAsked(const std::string& name) {
  const char* dir = std::getenv("QV_DEMO_SHOT_DIR");
  if (!dir) return;
  std::vector<uint8_t> png = EncodePng(CurrentRenderService()->frame(), PngChannels::RGB);
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

}  // namespace

// The drag demo at 16:9 and at 2.4:1: a press where the card and the ball
// overlap drags the ball (sorting order 10 over 5); both shapes, dragged far
// past opposite corners, stop with their edges at the visible area's edges and
// are still drawn there.
TEST(Input_DemoDragScene, TopShapeIsPickedAndBothStayOnScreen) {
  struct Row { int w; float halfWidth; const char* startShot; const char* shot; };
  for (const Row& r : {Row{1280, 6.4f, "demo_drag_16x9_start.png", "demo_drag_16x9.png"},
                       Row{1728, 7.8f, "demo_drag_2.4_start.png", "demo_drag_2.4.png"}}) {
    SCOPED_TRACE(r.shot);
    Harness h(InputHarnessConfig(r.w, 720));
    ASSERT_TRUE(h.LoadScene("Demo_Drag"));
    h.Step(2);
    for (const LogRecord& l : h.log().Records()) {
      const bool fontLine = l.text.find("NotoSans") != std::string::npos;
      EXPECT_TRUE(fontLine || l.text.find("CORE:") == std::string::npos) << l.text;
    }
    UserInput* card = h.Find("Card")->GetComponent<UserInput>();
    UserInput* ball = h.Find("Ball")->GetComponent<UserInput>();
    SaveShotIfAsked(r.startShot);

    PlayOut(h, Script().DragWorld({0, 0.1f}, {20, 20}, 0.3f).Wait(0.1f).DragWorld({-1.5f, 0}, {-20, -20}, 0.3f));
    EXPECT_NEAR(At(ball).x, r.halfWidth - 0.9f, 2e-3f);
    EXPECT_NEAR(At(ball).y, 3.6f - 0.9f, 2e-3f);
    EXPECT_NEAR(At(card).x, -r.halfWidth + 1.2f, 2e-3f);
    EXPECT_NEAR(At(card).y, -3.6f + 0.8f, 2e-3f);

    h.Step(1);
    EXPECT_TRUE(Near(ColourAt(At(ball) + Vector3{0, -0.6f}), 0xff, 0xb3, 0x47));
    EXPECT_TRUE(Near(ColourAt(At(card) + Vector3{0.8f, -0.5f}), 0x7f, 0xc8, 0xff));
    SaveShotIfAsked(r.shot);
  }
}

}  // namespace Pavix::Module::Test
