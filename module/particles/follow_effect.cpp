/*
 * Holds a body still at a start point and releases it on request; a collision runs the same reset
 * as the start.
 */
#include "module/particles/follow_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"

using namespace engine;

namespace {

// A null object gives null without a warning. The warning's key holds the object's name, so each
// name is reported once.
Rigidbody2D* BodyOf(GameObject* go) {
  Rigidbody2D* body = go ? go->GetComponent<Rigidbody2D>() : nullptr;
  if (go && !body) LogWarningOnce("PARTICLES: follow body " + go->name(), "PARTICLES: \"" + go->name() + "\" has no 2D body to drop");
  return body;
}

}  // namespace

void FollowEffect::Start() { SetInit(); }

void FollowEffect::OnCollisionEnter2D(const Collision2D&) { SetInit(); }

void FollowEffect::SetInit() {
  GameObject* main = objMain.Get();
  if (!main) return;
  if (Rigidbody2D* body = BodyOf(main)) {
    body->SetIsKinematic(true);
    // A kinematic body keeps moving by its velocity: the fall's speed is dropped.
    body->velocity = {0.0f, 0.0f};
    body->angularVelocity = 0.0f;
  }
  // Outside the body check, so an object without a body is still placed.
  main->transform()->SetPosition(_vectorFirst);
}

void FollowEffect::PlayEffect() {
  // Clears a fall in progress, so each play starts from rest at the start point.
  SetInit();
  if (Rigidbody2D* body = BodyOf(objMain.Get())) body->SetIsKinematic(false);
}
