/*
 * Passes each call on to the world of whichever engine is current at that moment. Nothing is
 * cached between calls, so a change of the current engine takes effect with the next call. The
 * functions here hold no query rules of their own; they only choose the result to give when there
 * is no world.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::Physics2D {
namespace {

// Null covers two cases, no current engine and an engine without a physics world, and both share
// one warning key.
PhysicsWorld2D* World() {
  Engine* e = Engine::Current();
  PhysicsWorld2D* w = e ? e->TryGet<PhysicsWorld2D>() : nullptr;
  if (!w) LogWarningOnce("physics:not-installed", "PHYSICS: query before InstallPhysics finds nothing");
  return w;
}

}  // namespace

// Without a world the getters fall back to zero gravity and to hitting triggers, and the setters
// drop the value.
Vector2 gravity() { return World() ? World()->gravity : Vector2{}; }
void SetGravity(Vector2 g) { if (auto* w = World()) w->gravity = g; }
bool queriesHitTriggers() { return World() ? World()->queriesHitTriggers : true; }
void SetQueriesHitTriggers(bool on) { if (auto* w = World()) w->queriesHitTriggers = on; }

Ref<Collider2D> OverlapPoint(Vector2 point, int layerMask) {
  auto* w = World();
  return w ? w->OverlapPoint(point, layerMask) : Ref<Collider2D>();
}

std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int layerMask) {
  auto* w = World();
  return w ? w->OverlapPointAll(point, layerMask) : std::vector<Ref<Collider2D>>{};
}

std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  auto* w = World();
  return w ? w->OverlapCircleAll(center, radius, layerMask) : std::vector<Ref<Collider2D>>{};
}

int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) {
  // Cleared before the world is looked up, so a reused vector does not keep old results when there
  // is none.
  results.clear();
  auto* w = World();
  return w ? w->OverlapCollider(collider, filter, results) : 0;
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto* w = World();
  return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction, float distance, int layerMask) {
  auto* w = World();
  return w ? w->GetRayIntersection(origin, direction, distance, layerMask) : RaycastHit2D{};
}

RaycastHit2D GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  // The direction need not have unit length: the world multiplies by its length, so `distance`
  // stays in world units.
  return GetRayIntersection(ray.origin, ray.direction, distance, layerMask);
}

}  // namespace engine::Physics2D
