/*
 * Checks the shape geometry twice over: first on bare Shape2D values with known coordinates, then
 * through colliders whose parents are turned and scaled. The bare tests call the point, ray and
 * push functions directly. The collider tests build objects with the Physics_ShapePairs fixture,
 * so the step from Transform to world outline is under test as well. The expected values sit at
 * exact contact or a hundredth of a unit to either side of it, which pins the rule that touching
 * counts as overlapping.
 */
#include "engine/physics/shape_2d.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/install.h"
#include "engine/physics/polygon_collider_2d.h"

namespace engine {
namespace {

// The ring's centre is outside because a point there lies within two paths, an even count. The
// point (1, 0) lies on the hole's own edge, and touching counts as inside.
TEST(Physics_Shape, PointInPolygonWithHoleAndConcaveNotch) {
  // A 4x4 square with a 2x2 hole, and an L-shaped polygon.
  Shape2D ring = Shape2D::Polygon({{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
  // The notch is the missing upper right quarter, where both x and y exceed 1. So (1.5, 1.5) is
  // outside although it is within the bounding box, and (1, 1.5) is on the notch's edge.
  Shape2D ell = Shape2D::Polygon({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
  struct Case { const Shape2D* s; Vector2 p; bool inside; };
  const Case cases[] = {
      {&ring, {1.5f, 0}, true},  {&ring, {0, 0}, false},   {&ring, {1, 0}, true},    // hole edge counts
      {&ring, {2, 2}, true},     {&ring, {2.01f, 0}, false}, {&ell, {1.5f, 1.5f}, false},
      {&ell, {0.5f, 1.5f}, true}, {&ell, {1, 1.5f}, true},  {&ell, {1.5f, 0.5f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeContainsPoint(*c.s, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Physics_Shape, RayHitsNearestEdgeAndStartsInside) {
  Shape2D box = Shape2D::Polygon({{{1, -1}, {3, -1}, {3, 1}, {1, 1}}});
  float d;
  Vector2 n;
  // The box spans x from 1 to 3, so a ray from the origin meets the near side at distance 1, with
  // the normal pointing back at it. Reporting the far side would give 3.
  ASSERT_TRUE(RayShape(box, {0, 0}, {1, 0}, 10, d, n));
  EXPECT_NEAR(d, 1.0f, 1e-5f);
  EXPECT_NEAR(n.x, -1.0f, 1e-5f);
  // The same hit at distance 1 is beyond a reach of 0.5, so it has to be refused.
  EXPECT_FALSE(RayShape(box, {0, 0}, {1, 0}, 0.5f, d, n));
  // An origin inside the box gives distance 0, not the 1 unit left to the far side.
  ASSERT_TRUE(RayShape(box, {2, 0}, {1, 0}, 10, d, n));
  EXPECT_EQ(d, 0.0f);
  // The centre is 5 away and the radius is 1, so the near point is at 4.
  Shape2D circle = Shape2D::Circle({0, 5}, 1);
  ASSERT_TRUE(RayShape(circle, {0, 0}, {0, 1}, 10, d, n));
  EXPECT_NEAR(d, 4.0f, 1e-5f);
}

// The floor's top is at 0.5 and the square's bottom at 0. Up by 0.5 is the shortest way out,
// against 7 down, 10 to the right and 12 to the left. The ball's bottom is at 0.8 - 1 = -0.2, so
// it needs 0.7. The last circle's bottom is at 4, clear of the floor, so there is no push.
TEST(Physics_Shape, SeparatingPushMovesTheFirstShapeOut) {
  Shape2D a = Shape2D::Polygon({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  Shape2D floor = Shape2D::Polygon({{{-10, -5}, {10, -5}, {10, 0.5f}, {-10, 0.5f}}});
  Vector2 push;
  ASSERT_TRUE(SeparatingPush(a, floor, push));
  EXPECT_NEAR(push.x, 0.0f, 1e-5f);
  EXPECT_NEAR(push.y, 0.5f, 1e-5f);
  Shape2D ball = Shape2D::Circle({0, 0.8f}, 1);
  ASSERT_TRUE(SeparatingPush(ball, floor, push));
  EXPECT_NEAR(push.y, 0.7f, 1e-4f);
  EXPECT_FALSE(SeparatingPush(Shape2D::Circle({0, 5}, 1), floor, push));
}

// Colliders of every kind under rotated and scaled parents, tested pairwise.
class Physics_ShapePairs : public ::testing::Test {
 protected:
  // The physics part goes in before a test calls Make, which adds its collider types.
  void SetUp() override { InstallPhysics(engine_); }

  // A child collider under a parent at `pos`, rotated by `deg`, scaled by `scale`.
  template <class C>
  C* Make(Vector2 pos, float deg, Vector2 scale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({pos.x, pos.y, 0});
    parent->transform()->SetEulerAngles({0, 0, deg});
    parent->transform()->SetLocalScale({scale.x, scale.y, 1});
    GameObject* go = GameObject::Create("shape");
    // The child has to take on the parent's position, turn and scale; the expected values in the
    // tests rest on that.
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<C>();
  }
  Engine engine_;
};

TEST_F(Physics_ShapePairs, PointTestsOnRotatedAndScaledShapes) {
  auto* box = Make<BoxCollider2D>({10, 0}, 90, {2, 1});  // 2x1 box becomes 1 wide, 2 tall
  box->SetSize({1, 1});
  auto* circle = Make<CircleCollider2D>({0, 10}, 30, {1, 3});  // radius 0.5 x 3
  // The larger scale sets the radius: 0.5 x 3 = 1.5. That is why 1.49 from the centre is inside
  // and 1.51 is outside.
  circle->SetRadius(0.5f);
  circle->SetOffset({0.5f, 0});  // the offset turns and scales with the object
  auto* poly = Make<PolygonCollider2D>({-10, 0}, 180, {2, 2});
  // Doubled and turned by 180 degrees, the corners land at (-10, 0), (-12, 0) and (-10, -2). The
  // last case for this shape is exactly one of them.
  poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});  // triangle, turned to point left and down
  struct Case { const Collider2D* c; Vector2 p; bool inside; };
  Vector2 circleCentre{0.5f * std::cos(30 * Mathf::Deg2Rad), 10 + 0.5f * std::sin(30 * Mathf::Deg2Rad)};
  const Case cases[] = {
      {box, {10, 0.99f}, true},        {box, {10.6f, 0}, false},         {box, {10, 1.0f}, true},
      {circle, circleCentre + Vector2{1.49f, 0}, true}, {circle, circleCentre + Vector2{0, -1.51f}, false},
      {poly, {-11.5f, -0.4f}, true},   {poly, {-9.5f, -0.5f}, false},    {poly, {-12, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c->OverlapPoint(c.p), c.inside) << c.c->TypeName() << " " << c.p.x << "," << c.p.y;
}

// At scale 1 each shape reaches 1 unit from its centre along x, so two upright ones touch at
// distance 2. A box turned by 45 degrees reaches r2, about 1.414, while a diamond turned the same
// way becomes an upright square reaching 1 / r2, about 0.707. A circle takes the larger scale, so
// {3, 1} gives radius 3 and contact with a box at 4.
TEST_F(Physics_ShapePairs, OverlapTableForEveryPairOfKinds) {
  // Each row places two shapes; the distance is chosen so that they touch, overlap
  // or stay apart by a hair.
  auto box = [&](Vector2 pos, float deg, Vector2 scale) {
    auto* c = Make<BoxCollider2D>(pos, deg, scale);
    c->SetSize({2, 2});
    return static_cast<Collider2D*>(c);
  };
  auto circle = [&](Vector2 pos, float deg, Vector2 scale) {
    auto* c = Make<CircleCollider2D>(pos, deg, scale);
    c->SetRadius(1);
    return static_cast<Collider2D*>(c);
  };
  auto diamond = [&](Vector2 pos, float deg, Vector2 scale) {
    auto* c = Make<PolygonCollider2D>(pos, deg, scale);
    c->SetPoints({{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
    return static_cast<Collider2D*>(c);
  };
  struct Row { const char* what; Collider2D* a; Collider2D* b; bool overlap; };
  const float r2 = std::sqrt(2.0f);
  const Row rows[] = {
      {"box-box edges touch", box({0, 0}, 0, {1, 1}), box({2, 0}, 0, {1, 1}), true},
      {"box-box apart", box({0, 20}, 0, {1, 1}), box({2.01f, 20}, 0, {1, 1}), false},
      {"box-box turned corner in", box({0, 40}, 45, {1, 1}), box({1 + r2 - 0.01f, 40}, 0, {1, 1}), true},
      {"box-box turned corner out", box({0, 60}, 45, {1, 1}), box({1 + r2 + 0.01f, 60}, 0, {1, 1}), false},
      {"box-box scaled", box({0, 80}, 0, {3, 1}), box({3.9f, 80}, 0, {1, 1}), true},
      {"box-circle touch", box({20, 0}, 0, {1, 1}), circle({22, 0}, 0, {1, 1}), true},
      {"box-circle corner gap", box({20, 20}, 0, {1, 1}), circle({22, 22}, 0, {1, 1}), false},
      {"box-circle scaled circle", box({20, 40}, 0, {1, 1}), circle({23.9f, 40}, 0, {3, 1}), true},
      {"box-polygon touch", box({40, 0}, 0, {1, 1}), diamond({42, 0}, 0, {1, 1}), true},
      {"box-polygon apart", box({40, 20}, 0, {1, 1}), diamond({42.01f, 20}, 0, {1, 1}), false},
      {"box-polygon turned", box({40, 40}, 0, {1, 1}), diamond({41 + 1 / r2 - 0.01f, 40}, 45, {1, 1}), true},
      {"circle-circle touch", circle({60, 0}, 0, {1, 1}), circle({62, 0}, 0, {1, 1}), true},
      {"circle-circle apart", circle({60, 20}, 0, {1, 1}), circle({62.01f, 20}, 0, {1, 1}), false},
      {"circle-polygon touch", circle({80, 0}, 0, {1, 1}), diamond({82, 0}, 0, {1, 1}), true},
      {"circle-polygon scaled apart", circle({80, 20}, 0, {1, 1}), diamond({82.5f, 20}, 0, {1.4f, 1}), false},
      {"circle-polygon scaled in", circle({80, 40}, 0, {1, 1}), diamond({82.5f, 40}, 0, {1.6f, 1}), true},
      {"polygon-polygon tips touch", diamond({100, 0}, 0, {1, 1}), diamond({102, 0}, 0, {1, 1}), true},
      {"polygon-polygon inside", diamond({100, 20}, 0, {3, 3}), diamond({100, 20}, 10, {1, 1}), true},
      {"polygon-polygon turned apart", diamond({100, 40}, 45, {1, 1}), diamond({102.1f, 40}, 0, {1, 1}), false},
  };
  // Both orders are tried because the answer must not depend on which collider is asked.
  for (const Row& r : rows) {
    EXPECT_EQ(r.a->IsTouching(*r.b), r.overlap) << r.what;
    EXPECT_EQ(r.b->IsTouching(*r.a), r.overlap) << r.what << " (swapped)";
  }
}

}  // namespace
}  // namespace engine
