#include "game/frame/widget_demo.h"

#include <gtest/gtest.h>
#include <cstdio>

#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// Screen pixels of a world point (1280 x 720, 100 pixels a unit, centred).
Vector2 Screen(Vector3 world) { return {640 + world.x * 100, 360 + world.y * 100}; }

// The demo played by touch: the tool grows while dragged, bends the hose after
// it and flies home when dropped; the check box takes a tap only once it has
// risen, slides out and comes back; the guides and gauges run without a log error.
TEST(Frame_WidgetDemo, PlaysByTouch) {
  Harness h(FrameHarnessConfig());
  ASSERT_TRUE(h.LoadScene("Demo_Widgets"));
  fprintf(stderr, "step 1\n");
  GameObject* box = h.Find("CheckRoot/CheckBox");
  const float down = box->transform()->position().y;
  GameObject* tool = h.Find("SelectItem");
  Transform* hoseEnd = h.Find("ShowerLine/Point 1")->transform();
  const Vector3 home = tool->transform()->position();
  h.Press(Screen(home));
  fprintf(stderr, "step 2\n");
  h.Step(2);
  fprintf(stderr, "step 3\n");
  EXPECT_NEAR(tool->transform()->localScale().x, 1.2f, 1e-4f);
  h.Drag(Screen(home), Screen({-1, -1, 0}), 0.5f, false);
  fprintf(stderr, "step 4\n");
  h.Step(2);
  fprintf(stderr, "step 5\n");
  EXPECT_NEAR(tool->transform()->position().x, -1.0f, 0.05f);
  EXPECT_NEAR(hoseEnd->position().x, h.Find("SelectItem/LinePos")->transform()->position().x, 1e-4f);
  h.Release(Screen({-1, -1, 0}));
  fprintf(stderr, "step 6\n");
  h.Advance(0.5f);
  fprintf(stderr, "step 7\n");
  EXPECT_NEAR(tool->transform()->position().x, home.x, 1e-4f);
  EXPECT_NEAR(tool->transform()->position().y, home.y, 1e-4f);
  EXPECT_EQ(tool->transform()->localScale(), Vector3(1, 1, 1));

  h.Advance(1.5f);  // risen by now
  fprintf(stderr, "step 8\n");
  const Vector3 up = box->transform()->position();
  EXPECT_NEAR(up.y, down + 1.8f, 1e-3f);
  h.Tap(Screen(up));
  fprintf(stderr, "step 9\n");
  h.Advance(0.6f);
  fprintf(stderr, "step 10\n");
  EXPECT_NEAR(box->transform()->position().y, down, 1e-3f) << "out after the release";
  h.Advance(2.0f);
  fprintf(stderr, "step 11\n");
  EXPECT_NEAR(box->transform()->position().y, up.y, 1e-3f) << "in again";

  h.Advance(14.0f);  // the gauges' full round, the hints and the spinner
  fprintf(stderr, "step 12\n");
  EXPECT_TRUE(h.Find("RotateGuide/Spinner")->activeSelf());
  EXPECT_FALSE(h.log().ContainsAt(LogLevel::Error, ""));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
