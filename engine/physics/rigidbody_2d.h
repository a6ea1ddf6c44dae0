// Rigidbody2D: moves its object (and the colliders under it) in the Physics phase.
//
// Dynamic bodies fall with gravity (PhysicsWorld2D::gravity x gravityScale), slow
// with `drag`, and are pushed out of the non-trigger colliders they run into; the
// part of their velocity that points into the obstacle is dropped (no bounce).
// Kinematic bodies move only by their velocity or MovePosition and are never
// pushed. Static bodies do not move. This is what falling items and floating
// bubbles need, not a general physics engine: there is no mass, friction,
// stacking or joint. Switching the body type from a contact message is safe.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  Vector2 position() const;
  float rotation() const;  // degrees about z
  // Moves the body to a world point in the next Physics step (kinematic moves).
  void MovePosition(Vector2 p) { moveTarget_ = p; }

  float gravityScale = 1.0f;
  Vector2 velocity;
  float angularVelocity = 0.0f;  // degrees per second
  float drag = 0.0f;             // velocity lost per second, as a fraction
  bool freezeRotation = false;

  // One step of `dt` seconds (PhysicsWorld2D calls it).
  void Integrate(float dt, Vector2 gravity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  std::optional<Vector2> moveTarget_;
};

}  // namespace engine
