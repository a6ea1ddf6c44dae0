#include "engine/tween/bezier_path.h"

#include <gtest/gtest.h>

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_fixture.h"

namespace engine::tween {
namespace {

class BezierPathTest : public TweenTest {
 protected:
  BezierPath* MakePath(std::initializer_list<Vector3> anchors) {
    GameObject* go = GameObject::Create("Line");
    int i = 0;
    for (Vector3 a : anchors) {
      Transform* t = MakeTransform("Point " + std::to_string(i++), a);
      t->SetParent(go->transform(), false);
    }
    return go->AddComponent<BezierPath>();
  }
  static Transform* AddHandle(BezierPath* path, int anchor, const char* name, Vector3 local) {
    GameObject* h = GameObject::Create(name);
    h->transform()->SetParent(path->transform()->GetChild(anchor), false);
    h->transform()->SetLocalPosition(local);
    return h->transform();
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Straight segments without handles: t is the fraction of the whole length, so
// a path of lengths 2 and 6 reaches its middle anchor at t 0.25.
TEST_F(BezierPathTest, TIsTheFractionOfTheWholeLength) {
  BezierPath* path = MakePath({{0, 0, 0}, {2, 0, 0}, {2, 6, 0}});
  EXPECT_NEAR(path->Length(200), 8.0f, 1e-3f);
  ExpectNear(path->GetPointAt(0.0f, 200), {0, 0, 0});
  ExpectNear(path->GetPointAt(0.25f, 200), {2, 0, 0});
  ExpectNear(path->GetPointAt(0.5f, 200), {2, 2, 0});
  ExpectNear(path->GetPointAt(1.0f, 200), {2, 6, 0});
  ExpectNear(path->GetPointAt(-1.0f, 200), {0, 0, 0});
  ExpectNear(path->GetPointAt(7.0f, 200), {2, 6, 0});
}

// Handles bend the segment; the ends stay on the anchors and even points are
// evenly spaced along the curve.
TEST_F(BezierPathTest, HandlesBendTheCurveAndEvenPointsAreEvenlySpaced) {
  BezierPath* path = MakePath({{0, 0, 0}, {4, 0, 0}});
  AddHandle(path, 0, "Out", {0, 3, 0});
  AddHandle(path, 1, "In", {0, 3, 0});
  const Vector3 mid = path->GetPointAt(0.5f, 500);
  EXPECT_NEAR(mid.x, 2.0f, 1e-2f);
  EXPECT_NEAR(mid.y, 2.25f, 1e-2f);  // the cubic's middle: 3/4 of the handles' height
  const std::vector<Vector3> points = path->EvenPoints(11, 500);
  ASSERT_EQ(points.size(), 11u);
  ExpectNear(points.front(), {0, 0, 0});
  ExpectNear(points.back(), {4, 0, 0});
  const float step = Vector3::Distance(points[0], points[1]);
  for (size_t i = 1; i + 1 < points.size(); ++i) EXPECT_NEAR(Vector3::Distance(points[i], points[i + 1]), step, 0.02f);
}

// Moving "Point 1" (its handle with it) is seen by the next query; a path with
// one or no anchors is a point.
TEST_F(BezierPathTest, FollowsMovedAnchorsAndDegenerates) {
  BezierPath* path = MakePath({{0, 0, 0}, {1, 0, 0}});
  ExpectNear(path->GetPointAt(1.0f, 50), {1, 0, 0});
  path->transform()->Find("Point 1")->SetPosition({0, -3, 0});
  ExpectNear(path->GetPointAt(1.0f, 50), {0, -3, 0});
  ExpectNear(path->GetPointAt(0.5f, 50), {0, -1.5f, 0});

  BezierPath* single = MakePath({{5, 5, 0}});
  ExpectNear(single->GetPointAt(0.7f), {5, 5, 0});
  EXPECT_EQ(single->Length(), 0.0f);
  GameObject* empty = GameObject::Create("Empty");
  empty->transform()->SetPosition({1, 2, 3});
  ExpectNear(empty->AddComponent<BezierPath>()->GetPointAt(0.5f), {1, 2, 3});
}

// The even points drive a linear path tween at a steady speed.
TEST_F(BezierPathTest, EvenPointsFeedAPathTween) {
  BezierPath* path = MakePath({{0, 0, 0}, {0, 4, 0}});
  Transform* rider = MakeTransform("Rider");
  Path(rider, path->EvenPoints(5), {.duration = 1.0f, .ease = Ease::Linear});
  std::vector<float> ys;
  for (int i = 0; i < 14; ++i) {
    Step(0.125f);
    ys.push_back(rider->position().y);
  }
  // A steady speed of 4 units a second once under way, then the last anchor.
  for (size_t i = 3; i < 8; ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 0.5f, 1e-3f) << i;
  ExpectNear(rider->position(), {0, 4, 0});
}

}  // namespace
}  // namespace engine::tween
