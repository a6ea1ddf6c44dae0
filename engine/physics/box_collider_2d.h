// BoxCollider2D: a rectangle of `size` centred on `offset` in local space.
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; sizeSet_ = true; }

  Shape2D WorldShape() const override;
  void Awake() override;

 protected:
  void LocalBound(Vector2& center, float& radius) const override;

 private:
  Vector2 size_{1, 1};
  bool sizeSet_ = false;  // false: fitted to the object's sprite when it wakes
};

}  // namespace engine
