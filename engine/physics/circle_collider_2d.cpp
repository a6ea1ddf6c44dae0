/*
 * Places the circle in the world and, unless a radius was set before Awake, fits radius and offset
 * to the sprite.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/sprite_fit.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
  Vector3 c = transform()->TransformPoint({offset_.x, offset_.y, 0.0f});
  Vector3 s = transform()->lossyScale();
  float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  return Shape2D::Circle({c.x, c.y}, radius_ * scale);
}

void CircleCollider2D::Awake() {
  if (radiusSet_) return;
  if (auto fit = SpriteLocalRect(*gameObject())) {
    radius_ = std::max(fit->width, fit->height) * 0.5f;
    offset_ = fit->center();
  }
}

void CircleCollider2D::LocalBound(Vector2& center, float& radius) const {
  // Zero, not offset_: WorldBound adds the offset itself, and setting it here would count it
  // twice.
  center = {};
  radius = std::fabs(radius_);
}

}  // namespace engine
