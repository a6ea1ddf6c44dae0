/*
 * Builds the rectangle around zero and leaves the offset to ToWorld; unless a size was set before
 * Awake, the sprite supplies both size and offset.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/physics/sprite_fit.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
  float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  return Shape2D::Polygon({ToWorld({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}})});
}

void BoxCollider2D::Awake() {
  if (sizeSet_) return;
  if (auto fit = SpriteLocalRect(*gameObject())) {
    size_ = fit->size();
    offset_ = fit->center();
  }
}

void BoxCollider2D::LocalBound(Vector2& center, float& radius) const {
  center = {};
  // Half the diagonal: a 3 by 4 box gives 2.5.
  radius = 0.5f * std::sqrt(size_.x * size_.x + size_.y * size_.y);
}

}  // namespace engine
