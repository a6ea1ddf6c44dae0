// Collision2D and CollisionHandler2D: the collision messages of the physics part.
//
// Trigger messages use the Component hooks OnTriggerEnter2D / Stay / Exit. For the
// messages of two solid colliders a component also derives from
// CollisionHandler2D and overrides the hooks it wants; the physics part finds it
// by type. A Collision2D describes the contact from the receiver's side and is
// valid only during the call: keep Refs, not its pointers.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
  Collider2D* collider = nullptr;        // the other object's collider
  Collider2D* otherCollider = nullptr;   // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body, if any
  Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, if any
  GameObject* gameObject = nullptr;      // the other collider's object
  Vector2 relativeVelocity;              // other body's velocity minus the receiver's
};

class CollisionHandler2D {
 public:
  virtual ~CollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
