/*
 * Moves an object by writing its Transform from a stored velocity or a pending target. The enable
 * and disable hooks put the body on the world's list and take it off; the world then drives
 * Integrate.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (t == bodyType_) return;
  bodyType_ = t;
  if (t == RigidbodyType2D::Static) {
    velocity = {};
    angularVelocity = 0.0f;
  }
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld2D* world = Engine::Current()->TryGet<PhysicsWorld2D>()) world->Register(this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld2D* world = Engine::Current()->TryGet<PhysicsWorld2D>()) world->Unregister(this);
}

Vector2 Rigidbody2D::position() const { return transform()->position(); }

float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }

void Rigidbody2D::Integrate(float dt, Vector2 gravity) {
  Transform* t = transform();
  Vector3 p = t->position();
  // A pending target replaces velocity and gravity for this step and is used once; z is kept.
  if (moveTarget_) {
    t->SetPosition({moveTarget_->x, moveTarget_->y, p.z});
    moveTarget_.reset();
    return;
  }
  if (bodyType_ == RigidbodyType2D::Static) return;
  if (bodyType_ == RigidbodyType2D::Dynamic) {
    // Velocity changes before position: from rest, 0.1 s at -9.81 gives -0.981 and a move of
    // -0.0981.
    velocity += gravity * (gravityScale * dt);
    // The clamp stops strong drag from reversing the motion.
    if (drag > 0.0f) velocity *= std::max(0.0f, 1.0f - drag * dt);
  }
  if (velocity.x != 0.0f || velocity.y != 0.0f) t->SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  if (!freezeRotation && angularVelocity != 0.0f) {
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, e.z + angularVelocity * dt});
  }
}

}  // namespace engine
