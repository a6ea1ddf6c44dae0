// Cost of 2D queries and contacts with 500 colliders (boxes, circles and
// polygons, some rotated, a fifth of them triggers): one collider's overlap list,
// point queries, a camera ray, and a whole Physics step with its messages.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace {

using namespace engine;

constexpr int kColliders = 500;

// Each benchmark builds its scene ahead of the timed loop, so the set-up is not part of the
// measured time.
struct Scene {
  Engine engine;
  Collider2D* probe = nullptr;
  Scene() {
    InstallPhysics(engine);
    for (int i = 0; i < kColliders; ++i) {
      // Every third object is a box with a "Guide_" name, 167 of the 500, so the prefix filter in
      // BM_OverlapCollider can keep only boxes.
      GameObject* go = GameObject::Create(i % 3 == 0 ? "Guide_" + std::to_string(i) : "Target");
      // A grid of 25 columns and 20 rows, x from -6 to 6 and y from -3.5 to 3.15. Object 26 is in
      // column 1 of row 1, at (-5.5, -3.15).
      go->transform()->SetPosition({-6.0f + 0.5f * (i % 25), -3.5f + 0.35f * (i / 25), 0});
      go->transform()->SetEulerAngles({0, 0, 15.0f * (i % 7)});
      Collider2D* c = nullptr;
      switch (i % 3) {
        case 0: c = go->AddComponent<BoxCollider2D>(); break;
        case 1: c = go->AddComponent<CircleCollider2D>(); break;
        default: {
          auto* p = go->AddComponent<PolygonCollider2D>();
          p->SetPoints({{-0.3f, -0.2f}, {0.3f, -0.2f}, {0.1f, 0.3f}, {-0.2f, 0.25f}});
          c = p;
        }
      }
      // The cycles for shape (3), trigger (5) and angle (7) share no factor, so their combinations
      // repeat only after 105 objects.
      c->SetIsTrigger(i % 5 == 0);
    }
    GameObject* p = GameObject::Create("Probe");
    auto* box = p->AddComponent<BoxCollider2D>();
    box->SetSize({1.5f, 1.5f});
    probe = box;
  }
};

void BM_OverlapCollider(benchmark::State& state) {
  Scene scene;
  std::vector<Ref<Collider2D>> found;
  ContactFilter2D filter = ContactFilter2D().SetNamePrefix("Guide");
  for (auto _ : state) benchmark::DoNotOptimize(scene.probe->OverlapCollider(filter, found));
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_OverlapCollider)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointAll(benchmark::State& state) {
  Scene scene;
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics2D::OverlapPointAll({x, 0.1f}));
    // The point moves on by 0.37 each time, so the cost is averaged over many places. From 0 it
    // reaches about 5.18 after 14 steps and then starts again at -5.
    x = x > 5 ? -5 : x + 0.37f;
  }
}
BENCHMARK(BM_OverlapPointAll)->Unit(benchmark::kMicrosecond);

void BM_RayIntersection(benchmark::State& state) {
  Scene scene;
  // The whole grid lies at z = 0, 10 units along this ray. After the first hit the others are no
  // nearer and drop out before their shape test.
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::GetRayIntersection({0.2f, 0.3f, -10}, {0, 0, 1}));
}
BENCHMARK(BM_RayIntersection)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
  Scene scene;
  PhysicsWorld2D& world = scene.engine.Get<PhysicsWorld2D>();
  float x = -6;
  for (auto _ : state) {
    scene.probe->transform()->SetPosition({x, 0, 0});  // dragged across the field
    x = x > 6 ? -6 : x + 0.05f;
    // Step is called directly, so no other frame phase is measured. The scene has no rigid bodies,
    // so nothing is pushed apart and only pairs with a trigger count as contacts.
    world.Step(1.0f / 60.0f);
  }
  // This is the count after the last iteration, not an average.
  state.counters["contacts"] = static_cast<double>(world.contactCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
