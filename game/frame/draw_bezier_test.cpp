#include "game/frame/draw_bezier.h"

#include <gtest/gtest.h>

#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

// A straight hose from (0, 0) to (3, 0) in 4 points: SetLine reaches both ends,
// DrawLine grows to (n - 1) / n of the path, both in the array Init allocated.
TEST(Frame_DrawBezier, SetLineReachesTheEndAndDrawLineEndsShort) {
  Harness h(FrameHarnessConfig());
  GameObject* line = GameObject::Create("ShowerLine");
  Child(line, "Point 0", {0, 0, 0});
  Child(line, "Point 1", {3, 0, 0});
  auto* path = line->AddComponent<tween::BezierPath>();
  auto* renderer = line->AddComponent<LineRenderer>();
  auto* draw = line->AddComponent<DrawBezier>();
  draw->bezier = Ref<tween::BezierPath>(path);
  draw->pathCount = 4;
  draw->Init();
  ASSERT_EQ(renderer->positionCount(), 4);
  const Vector3* storage = draw->values.data();

  draw->SetLine(500);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(renderer->GetPosition(i).x, i * 1.0f, 1e-3f) << i;

  line->transform()->Find("Point 1")->SetPosition({0, -3, 0});  // the hose end follows a tool
  draw->SetLine(500);
  EXPECT_NEAR(renderer->GetPosition(3).y, -3.0f, 1e-3f);
  line->transform()->Find("Point 1")->SetPosition({3, 0, 0});

  draw->DrawLine();
  h.Advance(0.2f);
  EXPECT_LT(renderer->GetPosition(3).x, 2.25f - 0.1f) << "growing";
  h.Advance(0.4f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(renderer->GetPosition(i).x, i * 0.75f, 1e-3f) << i;
  EXPECT_EQ(draw->values.data(), storage) << "the array is rewritten in place";
}

TEST(Frame_DrawBezier, TooFewPointsAreRaisedToTwo) {
  Harness h(FrameHarnessConfig());
  GameObject* line = GameObject::Create("Line");
  line->AddComponent<LineRenderer>();
  auto* draw = line->AddComponent<DrawBezier>();
  draw->pathCount = 1;
  draw->Init();
  EXPECT_EQ(draw->values.size(), 2u);
  draw->SetLine(10);  // no path: nothing to lay
  EXPECT_TRUE(h.log().Contains("pathCount 1"));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
