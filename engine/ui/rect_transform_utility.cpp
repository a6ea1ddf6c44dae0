/*
 * Converts between world points and screen points, and finds where the ray through a screen point
 * crosses a rectangle's plane. The rectangle's edges are not tested, so a hit may lie outside
 * them.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

namespace engine::ui {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
  // Without a camera the overlay is seen straight on from in front of it.
  Ray ray{{screen.x, screen.y, -1.0f}, {0, 0, 1}};
  if (camera) ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  const Vector3 origin = rect.position();
  const Vector3 normal = rect.rotation() * Vector3{0, 0, 1};
  const float denom = Vector3::Dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  // Without a camera and with an unrotated rectangle at z 0, t is (0 + 1) / 1 = 1, so the point
  // keeps the screen's x and y.
  const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
  if (t < 0.0f) return false;
  world = ray.GetPoint(t);
  return true;
}

}  // namespace engine::ui
