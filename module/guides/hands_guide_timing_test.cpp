// The endless gestures of the six kinds over time, on the demo scene with the
// default timings: when each sound plays and where the hand, circle and points are.
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "module/guides/guides_test_support.h"
#include "module/guides/hands_guide_all_side.h"
#include "module/guides/hands_guide_circle.h"
#include "module/guides/hands_guide_drag.h"
#include "module/guides/hands_guide_drag_two_side.h"
#include "module/guides/hands_guide_hold.h"
#include "module/guides/hands_guide_touch.h"

using namespace engine;
using namespace Pavix::Module::HandsGuide::Scripts;

namespace Pavix::Module::Test {

namespace {

class Guides_Timing : public GuidesScene {};

Vector3 At(const char* path) { return GameObject::Find(path)->transform()->position(); }
float Alpha(const char* path) { return GameObject::Find(path)->GetComponent<SpriteRenderer>()->color().a; }
std::string SpriteName(const char* path) {
  auto s = GameObject::Find(path)->GetComponent<SpriteRenderer>()->sprite();
  return s ? s->name() : "";
}

}  // namespace

// Seconds from the start at which each kind plays its sound over 20 s: the
// circle on forward arcs only (8 s a cycle), the drag every 4.6 s, the two-side
// drag on outward moves (8 s), the hold every 4.9 s from its press at 1 s, the
// touch at 1.3 s and then every 4.05 s; the all-side kind has no sound.
TEST_F(Guides_Timing, SoundsOfEachKindFollowTheirCycle) {
  const std::map<std::string, std::vector<float>> want = {
      {"Circle", {1.0f, 9.0f, 17.0f}},
      {"Drag", {1.3f, 5.9f, 10.5f, 15.1f, 19.7f}},
      {"DragTwoSide", {1.6f, 9.6f, 17.6f}},
      {"Hold", {1.0f, 5.9f, 10.8f, 15.7f}},
      {"Touch", {1.3f, 5.35f, 9.4f, 13.45f, 17.5f}},
  };
  auto got = SoundTimesUntil(20.0f);
  EXPECT_EQ(got.count("AllSide"), 0u);
  for (const auto& [name, times] : want) {
    SCOPED_TRACE(name);
    ASSERT_EQ(got[name].size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(got[name][i], times[i], 1.5f / 60.0f) << "sound " << i;
  }
}

// The all-side hand goes round once a second, clockwise from the top, always
// on the circle's pivot and never turned itself.
TEST_F(Guides_Timing, AllSideTurnsOnceASecondWithTheHandOnThePivot) {
  Vector3 centre = At("AllSide");
  struct Row { float t; Vector3 offset; };
  const Row rows[] = {{0.25f, {0.9f, 0, 0}}, {0.5f, {0, -0.9f, 0}}, {0.75f, {-0.9f, 0, 0}}, {1.0f, {0, 0.9f, 0}},
                      {2.25f, {0.9f, 0, 0}}};
  for (const Row& r : rows) {
    RunTo(r.t);
    SCOPED_TRACE("t = " + std::to_string(r.t));
    EXPECT_TRUE(Near(At("AllSide/Hand"), centre + r.offset, 0.03f)) << At("AllSide/Hand").x << ", " << At("AllSide/Hand").y;
    EXPECT_TRUE(Near(At("AllSide/Hand"), At("AllSide/Ring/Pivot"), 0.03f));
    EXPECT_NEAR(Signed(GameObject::Find("AllSide/Hand")->transform()->localEulerAngles().z), 0.0f, 0.01f);
  }
}

// The circle: still for 1 s, the 60-degree arc by 2 s, 6 s at the far end, the
// arc back by 9 s, and at once the next arc.
TEST_F(Guides_Timing, CircleArcRestsSixSecondsAtTheFarEnd) {
  Transform* circle = GameObject::Find("Circle/Ring")->transform();
  struct Row { float t; float angle, tolerance; };
  // Half way back (8.5 s) the arc is at 44 degrees: the way back plays the ease reversed.
  const Row rows[] = {{0.9f, 0, 0.5f},  {2.05f, 60, 0.5f}, {5.0f, 60, 0.5f},  {7.95f, 60, 0.5f},
                      {8.5f, 44, 1.0f}, {9.0f, 0, 2.5f},   {10.05f, 60, 0.5f}};
  for (const Row& r : rows) {
    RunTo(r.t);
    EXPECT_NEAR(Signed(circle->localEulerAngles().z), r.angle, r.tolerance) << "t = " << r.t;
    EXPECT_TRUE(Near(At("Circle/Hand"), At("Circle/Ring/Pivot"), 0.03f)) << "t = " << r.t;
  }
}

// The drag hand: pressed at 1.3 s, at the end spot by 2.6 s, faded out by 2.9 s,
// back at the start spot when the next repetition begins at 5.6 s.
TEST_F(Guides_Timing, DragRepeatsEveryFourPointSixSeconds) {
  Vector3 start = At("Drag/Start"), end = At("Drag/End");
  RunTo(1.2f);
  EXPECT_TRUE(Near(At("Drag/Hand"), start));
  EXPECT_EQ(SpriteName("Drag/Hand"), "hand_open");
  RunTo(1.35f);
  EXPECT_EQ(SpriteName("Drag/Hand"), "hand_press");
  RunTo(2.1f);  // half way through the move; the move keeps the tween manager's default ease
  EXPECT_TRUE(Near(At("Drag/Hand"), Vector3::Lerp(start, end, 0.75f), 0.05f));
  RunTo(2.62f);
  EXPECT_TRUE(Near(At("Drag/Hand"), end));
  RunTo(2.95f);
  EXPECT_NEAR(Alpha("Drag/Hand"), 0.0f, 0.01f);
  RunTo(5.62f);
  EXPECT_TRUE(Near(At("Drag/Hand"), start));
  EXPECT_EQ(SpriteName("Drag/Hand"), "hand_open");
  RunTo(7.22f);
  EXPECT_TRUE(Near(At("Drag/Hand"), end));
}

// The two-side hand rests 3 s at each end: out by 2.6 s, back by 6.6 s, out
// again by 10.6 s.
TEST_F(Guides_Timing, DragTwoSideRestsThreeSecondsAtEachEnd) {
  Vector3 start = At("DragTwoSide/Start"), end = At("DragTwoSide/End");
  struct Row { float t; Vector3 where; };
  const Row rows[] = {{1.55f, start}, {2.62f, end}, {5.55f, end}, {6.62f, start}, {9.55f, start}, {10.62f, end}};
  for (const Row& r : rows) {
    RunTo(r.t);
    EXPECT_TRUE(Near(At("DragTwoSide/Hand"), r.where)) << "t = " << r.t;
  }
}

// The hold: the points appear one by one after the press at alpha 0.7 in every
// cycle (not only the first), then fade with the hand.
TEST_F(Guides_Timing, HoldShowsItsPointsAtPointSevenEveryCycle) {
  // Hidden objects are not found by path: keep the points' objects.
  GameObject* points[3];
  for (int i = 0; i < 3; ++i) points[i] = GameObject::Find("Hold")->transform()->Find("Point" + std::to_string(i + 1))->gameObject();
  auto alpha = [](GameObject* go) { return go->GetComponent<SpriteRenderer>()->color().a; };
  for (int cycle = 0; cycle < 3; ++cycle) {
    float c = cycle * 4.9f;
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    RunTo(c + 0.5f);
    EXPECT_NEAR(Alpha("Hold/Hand"), 1.0f, 1e-4f);
    for (GameObject* p : points) EXPECT_FALSE(p->activeSelf());
    RunTo(c + 1.15f);
    EXPECT_TRUE(points[0]->activeSelf());
    EXPECT_FALSE(points[1]->activeSelf());
    RunTo(c + 1.35f);
    for (GameObject* p : points) {
      EXPECT_TRUE(p->activeSelf());
      EXPECT_NEAR(alpha(p), 0.7f, 1e-4f);
    }
    RunTo(c + 1.95f);
    EXPECT_NEAR(Alpha("Hold/Hand"), 0.0f, 0.01f);
    EXPECT_NEAR(alpha(points[2]), 0.0f, 0.01f);
  }
}

// The touch: the tap mark comes with the press, the hand opens again half a
// change delay later, and both are faded out by the rest.
TEST_F(Guides_Timing, TouchTapsAndFades) {
  GameObject* mark = GameObject::Find("Touch")->transform()->Find("TapMark")->gameObject();
  RunTo(1.25f);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(SpriteName("Touch/Hand"), "hand_open");
  RunTo(1.35f);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_EQ(SpriteName("Touch/Hand"), "hand_press");
  RunTo(1.5f);
  EXPECT_EQ(SpriteName("Touch/Hand"), "hand_open");
  RunTo(2.1f);
  EXPECT_NEAR(Alpha("Touch/Hand"), 0.0f, 0.01f);
  EXPECT_NEAR(mark->GetComponent<SpriteRenderer>()->color().a, 0.0f, 0.01f);
  RunTo(5.1f);
  EXPECT_NEAR(Alpha("Touch/Hand"), 1.0f, 1e-4f);  // the next cycle set it at once
}

}  // namespace Pavix::Module::Test
