/*
 * Checks the physics queries on real game objects: which colliders a query finds, in what order,
 * and how far along a ray. Each test places colliders, asks through a collider or Physics2D, and
 * compares names, flags or distances. None of them runs a physics step, so results follow the
 * objects as they stand at the call. The last test covers how colliders size themselves when they
 * wake.
 */
#include "engine/physics/physics_world_2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own engine.
class Physics_Query : public ::testing::Test {
 protected:
  void SetUp() override { InstallPhysics(engine_); }

  // The collider registers when it is added to the active object, so the order of Box calls is the
  // order the tests expect in the results.
  BoxCollider2D* Box(const std::string& name, Vector3 pos, Vector2 size = {1, 1}, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  static std::vector<std::string> Names(const std::vector<Ref<Collider2D>>& list) {
    std::vector<std::string> out;
    // A Ref to a destroyed object tests false and must not be followed, so it gets a marker name
    // that fails the comparison visibly.
    for (auto& r : list) out.push_back(r ? r->name() : "<gone>");
    return out;
  }
  Engine engine_;
};

TEST_F(Physics_Query, OverlapColliderKeepsFirstEnabledOrderAndFilters) {
  BoxCollider2D* g1 = Box("Guide_1", {0.5f, 0, 0});
  Box("Other", {-0.5f, 0, 0});
  Box("Guide_0", {0, 0.5f, 0}, {1, 1}, true);
  Box("Guide_far", {5, 5, 0});
  BoxCollider2D* doomed = Box("Guide_doomed", {0, 0, 0});
  BoxCollider2D* probe = Box("Probe", {0, 0, 0});
  probe->gameObject()->AddComponent<CircleCollider2D>();  // a sibling never lists itself

  g1->SetEnabled(false);
  g1->SetEnabled(true);  // keeps its place in the order
  Destroy(doomed->gameObject());  // gone from queries at once, before the flush

  std::vector<Ref<Collider2D>> found;
  // The probe covers -0.5 to 0.5 on both axes. Guide_far starts at 4.5, Guide_doomed is marked for
  // destruction and the circle shares the probe's object, which leaves three.
  EXPECT_EQ(probe->OverlapCollider(ContactFilter2D::NoFilter(), found), 3);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Guide_1", "Other", "Guide_0"}));
  // The same vector goes into each call, so the exact lists also show that old results are
  // replaced, not added to.
  EXPECT_EQ(probe->OverlapCollider(ContactFilter2D().SetNamePrefix("Guide"), found), 2);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Guide_1", "Guide_0"}));
  ContactFilter2D solid;
  solid.useTriggers = false;
  probe->OverlapCollider(solid, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Guide_1", "Other"}));
  // The layer changes long after registration, so the filter has to read it at query time.
  g1->gameObject()->SetLayer(5);
  probe->OverlapCollider(ContactFilter2D().SetLayerMask(1 << 5), found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Guide_1"}));
}

TEST_F(Physics_Query, PointQueriesSkipIgnoreRaycastLayerAndInactiveObjects) {
  Box("A", {0, 0, 0});
  BoxCollider2D* b = Box("B", {0.2f, 0, 0});
  BoxCollider2D* hidden = Box("Hidden", {0, 0, 0});
  BoxCollider2D* trigger = Box("Trigger", {0, 0, 0}, {1, 1}, true);
  b->gameObject()->SetLayer(2);
  hidden->gameObject()->SetActive(false);
  // The point lies in all four boxes: B is dropped for layer 2 and Hidden for being inactive.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0})), (std::vector<std::string>{"A", "Trigger"}));
  // With layer 2 let in, B returns between A and Trigger, its place by creation.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0}, kAllLayers)), (std::vector<std::string>{"A", "B", "Trigger"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0})->name(), "A");
  Physics2D::SetQueriesHitTriggers(false);
  // The circle reaches from x = 0.4 to 0.8, past A's edge at 0.5, and its centre is inside B.
  // Trigger has the same box as A and is missing only because of the switch above.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f, kAllLayers)), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(Physics2D::OverlapPoint({3, 3}));
  (void)trigger;
}

TEST_F(Physics_Query, BoundsCarryTheObjectDepthAndIncludeTheirEdges) {
  BoxCollider2D* a = Box("A", {0, 0, 2}, {2, 2});
  BoxCollider2D* b = Box("B", {2, 0, 2}, {2, 2});
  BoxCollider2D* deeper = Box("C", {1, 0, 3}, {2, 2});
  Bounds ba = a->bounds();
  EXPECT_EQ(ba.center, (Vector3{0, 0, 2}));
  // A flat collider has no thickness, so its bounds meet others only at the very same z.
  EXPECT_EQ(ba.size(), (Vector3{2, 2, 0}));
  EXPECT_TRUE(ba.Intersects(b->bounds()));       // they share the edge x = 1
  EXPECT_FALSE(ba.Intersects(deeper->bounds()));  // same x-y area, another z
  EXPECT_TRUE(ba.Contains({1, 1, 2}));
  EXPECT_FALSE(ba.Contains({0, 0, 2.5f}));
}

TEST_F(Physics_Query, RaysFindTheNearestCollider) {
  Box("Far", {4, 0, 0});
  Box("Near", {2, 0, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Near");
  // Near spans x = 1.5 to 2.5, so the ray enters at 1.5. Far was created first, which shows that
  // distance decides and not order.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));
  EXPECT_EQ(Physics2D::Raycast({4, 0}, {0, 0}).collider->name(), "Far");  // zero direction: a point test

  // A camera ray through (0, 0) looking down +z meets the nearer plane first.
  Box("Front", {0, 0, -1});
  Box("Back", {0, 0, 5});
  RaycastHit2D ray = Physics2D::GetRayIntersection({0, 0, -10}, {0, 0, 1});
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray.collider->name(), "Front");
  // From z = -10 to the plane at z = -1 is 9; Back would be 15 away.
  EXPECT_NEAR(ray.distance, 9.0f, 1e-5f);
  EXPECT_FALSE(Physics2D::GetRayIntersection({0, 0, -10}, {0, 0, 1}, 5.0f));
}

// A perspective camera framing z = 0 as an orthographic size of 3.6 would: its
// ray through the screen point of a box on a leaf turned half round about y (the
// box's face turned back again) hits the box where it is drawn, mirrored to -x.
TEST_F(Physics_Query, PerspectiveRayHitsABoxOnALeafTurnedAboutY) {
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographic(false);
  // Half the view height is 3.6 at distance 10, so half the angle is atan(0.36), about 19.8
  // degrees, and the whole about 39.6.
  cam->SetFieldOfView(2.0f * std::atan(3.6f / 10.0f) * Mathf::Rad2Deg);
  GameObject* leaf = GameObject::Create("Leaf");
  GameObject* face = GameObject::Create("Face");
  face->transform()->SetParent(leaf->transform(), false);
  face->transform()->SetLocalEulerAngles({0, 180, 0});
  BoxCollider2D* slot = Box("Slot", {}, {2, 1});
  slot->transform()->SetParent(face->transform(), false);
  slot->transform()->SetLocalPosition({-3, 1, 0});
  // Projects a point of the z = 0 plane to the screen and casts the camera's ray back through it,
  // so both camera conversions take part in the result.
  auto hits = [&](Vector2 world) {
    Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    RaycastHit2D hit = Physics2D::GetRayIntersection(cam->ScreenPointToRay({s.x, s.y, 0}));
    return hit && hit.collider.Get() == slot;
  };
  // Lying right (the leaf at 0 degrees) the turned face carries the box to +x.
  EXPECT_TRUE(hits({3.9f, 1.4f}));
  EXPECT_FALSE(hits({-3.0f, 1.0f}));
  // The two half turns now cancel: the box spans x = -4 to -2 and y = 0.5 to 1.5, and the points
  // below lie just inside or outside those edges.
  leaf->transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(hits({-3.0f, 1.0f}));
  EXPECT_TRUE(hits({-2.1f, 0.6f}));
  EXPECT_FALSE(hits({-1.9f, 1.0f}));
  EXPECT_FALSE(hits({-3.0f, 1.6f}));
  EXPECT_FALSE(hits({3.0f, 1.0f}));
  // On a 1280 by 720 view, 7.2 units of height give 100 pixels per unit, so from the centre (640,
  // 360) this pixel is world (-3, 1).
  EXPECT_NEAR(Physics2D::GetRayIntersection(cam->ScreenPointToRay({340, 460, 0})).point.x, -3.0f, 1e-3f);
}

TEST_F(Physics_Query, CollidersAddedAtRunTimeFitTheSprite) {
  auto texture = std::make_shared<Texture2D>(200, 100);
  auto sprite = Sprite::Create(texture, {0, 0, 200, 100}, {0.25f, 0.5f});  // 2 x 1 units, pivot off centre
  // The sprite must be in place before a collider is added, because the fit happens once, when the
  // collider wakes.
  auto make = [&](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    return go;
  };
  auto* box = make("box")->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), (Vector2{2, 1}));
  // The pivot is a quarter of the way along 2 units, so the sprite runs from x = -0.5 to 1.5 and
  // its middle is at 0.5.
  EXPECT_EQ(box->offset(), (Vector2{0.5f, 0}));
  auto* circle = make("circle")->AddComponent<CircleCollider2D>();
  // Half of the longer side, 2 / 2, not of the shorter one.
  EXPECT_EQ(circle->radius(), 1.0f);
  auto* poly = make("poly")->AddComponent<PolygonCollider2D>();
  EXPECT_EQ(poly->points(), (PolygonCollider2D::Path{{-0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-0.5f, 0.5f}}));
  // A size from scene data (set before the collider wakes) is kept.
  GameObject* given = make("given");
  // While the object is inactive the collider does not wake, so the size set next is already there
  // when it does.
  given->SetActive(false);
  auto* fixed = given->AddComponent<BoxCollider2D>();
  fixed->SetSize({0.5f, 0.5f});
  given->SetActive(true);
  EXPECT_EQ(fixed->size(), (Vector2{0.5f, 0.5f}));
  // Without a sprite: the defaults.
  EXPECT_EQ(GameObject::Create("bare")->AddComponent<BoxCollider2D>()->size(), (Vector2{1, 1}));
}

}  // namespace
}  // namespace engine
