// PhysicsWorld2D: the engine's 2D physics service (InstallPhysics adds it).
//
// It knows every active and enabled Collider2D and Rigidbody2D (they register
// themselves in OnEnable and leave in OnDisable) and answers queries at any time
// from any code: a query looks at the colliders where their Transforms are at the
// moment of the call, so colliders moved by code are seen at once.
//
// Once per frame, in FramePhase::Physics (after LateUpdate, skeletons and
// particles; before rendering), Step:
//   1. moves the rigid bodies (Rigidbody2D::Integrate),
//   2. pushes dynamic bodies out of the solid colliders they overlap,
//   3. finds the touching pairs and sends the trigger and collision messages
//      (ContactTracker has their order and rules).
// A pair is a trigger contact when either collider is a trigger (no rigid body
// needed, so triggers between colliders moved by code work), and a collision when
// neither is a trigger and at least one of them belongs to a dynamic body.
// Colliders of one object, or of one body, never pair with each other.
//
// Query results come in sequence order (the order colliders were first enabled)
// and hold Refs. Queries skip colliders that are destroy-marked or inactive; the
// default layer mask leaves out layer 2 ("Ignore Raycast").
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/contact_tracker.h"

namespace engine {

class Rigidbody2D;

inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

class PhysicsWorld2D {
 public:
  Vector2 gravity{0.0f, -9.81f};
  bool queriesHitTriggers = true;  // point, circle and ray queries see triggers

  // Registration (from the components' OnEnable / OnDisable).
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Register(Rigidbody2D* b);
  void Unregister(Rigidbody2D* b);
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

  // Queries.
  Ref<Collider2D> OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers) const;
  std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers) const;
  std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers) const;
  // Colliders overlapping `c` (itself and colliders of its own body left out).
  int OverlapCollider(const Collider2D& c, const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const;
  // First collider along a ray in the x-y plane; a zero direction tests the origin.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                       int layerMask = kDefaultRaycastLayers) const;
  // A 3D ray (a camera's ray through a screen point) against the colliders, each at
  // its own world z: the nearest hit along the ray.
  RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction, float distance = Mathf::Infinity,
                                  int layerMask = kDefaultRaycastLayers) const;

  // One Physics phase of `dt` seconds (scaled time).
  void Step(float dt);
  // Pairs touching after the last step.
  size_t contactCount() const { return contacts_.size(); }

 private:
  bool Usable(const Collider2D& c, int layerMask, bool withTriggers) const;
  // Whether a collider's bound reaches a circle (a point with radius 0).
  bool Near(const Collider2D& c, Vector2 center, float radius) const;
  void MoveBodies(float dt);
  void ResolveDynamicOverlaps();
  std::vector<ContactTracker::Pair> FindTouchingPairs() const;

  std::vector<Collider2D*> colliders_;  // sorted by sequence
  std::vector<Rigidbody2D*> bodies_;    // in order of registration
  uint64_t nextSequence_ = 1;
  ContactTracker contacts_;
};

}  // namespace engine
