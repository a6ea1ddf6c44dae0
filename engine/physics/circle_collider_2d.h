// CircleCollider2D: a circle of `radius` around `offset` in local space. In world
// space the radius grows with the larger of the object's x and y world scale.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; radiusSet_ = true; }

  Shape2D WorldShape() const override;
  void Awake() override;

 protected:
  void LocalBound(Vector2& center, float& radius) const override;

 private:
  float radius_ = 0.5f;
  bool radiusSet_ = false;  // false: fitted to the object's sprite when it wakes
};

}  // namespace engine
