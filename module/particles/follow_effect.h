// FollowEffect: an object that drops from a start point under gravity and goes
// back when it hits something.
//
// SetInit makes `objMain`'s 2D body kinematic, still, and puts it at
// `_vectorFirst` (0, 3, 0); it runs at Start and at every 2D collision of this
// component's object. PlayEffect resets it and lets the body fall (dynamic).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"

class FollowEffect : public engine::Component, public engine::CollisionHandler2D {
 public:
  engine::Ref<engine::GameObject> objMain;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void SetInit();
  void PlayEffect();

 private:
  engine::Vector3 _vectorFirst{0.0f, 3.0f, 0.0f};
};
