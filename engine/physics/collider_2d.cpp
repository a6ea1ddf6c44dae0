/*
 * Holds what colliders share: queries built on the concrete class's WorldShape, and registration
 * with the physics world on enable and disable. WorldBound works without the exact shape, from the
 * circle LocalBound gives. Code that needs a physics world looks it up at each call and copes with
 * there being none.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Bounds Collider2D::bounds() const {
  Aabb2D box = WorldShape().Bounds();
  float z = transform()->position().z;
  // An empty box has no extent to convert, so the result shrinks to a point at the Transform.
  if (box.IsEmpty()) {
    Vector3 p = transform()->position();
    return Bounds(p, {});
  }
  return Bounds::FromMinMax({box.min.x, box.min.y, z}, {box.max.x, box.max.y, z});
}

void Collider2D::WorldBound(Vector2& center, float& radius) const {
  Vector2 local;
  LocalBound(local, radius);
  // The largest stretch any level of the hierarchy can give.
  float stretch = 1.0f;
  // Multiplying the larger scale of each level may overshoot but does not fall short: a parent of
  // (3, 1) over a child of (1, 2) gives 6. The bound stays around the shape even when levels are
  // rotated against each other.
  for (const Transform* t = transform(); t; t = t->parent()) {
    Vector3 s = t->localScale();
    stretch *= std::max(std::fabs(s.x), std::fabs(s.y));
  }
  Vector3 c = transform()->TransformPoint({local.x + offset_.x, local.y + offset_.y, 0.0f});
  center = {c.x, c.y};
  radius *= stretch;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return ShapeContainsPoint(WorldShape(), point); }

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const {
  results.clear();
  PhysicsWorld2D* world = Engine::Current() ? Engine::Current()->TryGet<PhysicsWorld2D>() : nullptr;
  if (!world) {
    LogWarningOnce("physics:not-installed", "PHYSICS: OverlapCollider before InstallPhysics finds nothing");
    return 0;
  }
  return world->OverlapCollider(*this, filter, results);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  // A shape overlaps itself, so without this a collider would count as touching itself.
  if (&other == this) return false;
  return ShapesOverlap(WorldShape(), other.WorldShape());
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* world = Engine::Current()->TryGet<PhysicsWorld2D>()) world->Register(this);
}

void Collider2D::OnDisable() {
  if (!registered_) return;
  if (PhysicsWorld2D* world = Engine::Current()->TryGet<PhysicsWorld2D>()) world->Unregister(this);
}

std::vector<Vector2> Collider2D::ToWorld(const std::vector<Vector2>& local) const {
  Matrix4x4 m = transform()->localToWorldMatrix();
  std::vector<Vector2> out;
  out.reserve(local.size());
  for (Vector2 p : local) {
    // The offset is added before the matrix, so it scales and turns with the object.
    Vector3 w = m.MultiplyPoint3x4({p.x + offset_.x, p.y + offset_.y, 0.0f});
    out.push_back({w.x, w.y});
  }
  return out;
}

}  // namespace engine
