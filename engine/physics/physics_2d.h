// Physics2D: static facade over the current engine's PhysicsWorld2D, the way game
// code calls 2D physics. Before InstallPhysics every query finds nothing (logged
// once). See physics_world_2d.h for the rules of results and messages.
#pragma once

#include <vector>

#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"

namespace engine::Physics2D {

Vector2 gravity();
void SetGravity(Vector2 g);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);

Ref<Collider2D> OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);
std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers);
int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results);
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                     int layerMask = kDefaultRaycastLayers);
RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction, float distance = Mathf::Infinity,
                                int layerMask = kDefaultRaycastLayers);
// A camera's ray, as Camera::ScreenPointToRay gives it for a pointer position.
RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);

}  // namespace engine::Physics2D
