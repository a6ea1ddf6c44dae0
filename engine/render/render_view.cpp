/*
 * Projects world points and object planes into target pixels. QuadTransform chains texels to plane
 * and plane to pixels, then lets InFront decide whether the map is usable. Both ToPixels and
 * InFront demand w above 1e-6, which also keeps the divide away from zero.
 */
#include "engine/render/render_view.h"

#include <cmath>

namespace engine {

bool RenderView::ToPixels(Vector3 world, Vector2& out) const {
  Vector4 p = worldToPixels * Vector4{world.x, world.y, world.z, 1.0f};
  if (p.w <= 1e-6f) return false;
  out = {p.x / p.w, p.y / p.w};
  return true;
}

Homography RenderView::PlaneToPixels(const Matrix4x4& localToWorld) const {
  Matrix4x4 m = worldToPixels * localToWorld;
  // A point (x, y, 0, 1) of the plane: columns 0, 1 and 3; rows x, y and w.
  Homography h;
  const int rows[3] = {0, 1, 3};
  const int cols[3] = {0, 1, 3};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) h.m[i * 3 + j] = m.at(rows[i], cols[j]);
  // Orthographic views give w = 1 exactly; keep the map affine for the fast paths.
  if (std::fabs(h.m[6]) < 1e-9f && std::fabs(h.m[7]) < 1e-9f && std::fabs(h.m[8] - 1.0f) < 1e-6f) {
    h.m[6] = 0; h.m[7] = 0; h.m[8] = 1;
  }
  return h;
}

bool RenderView::QuadTransform(const Matrix4x4& localToWorld, Rect localRect, Rect source, bool flipX, bool flipY,
                               Homography& out) const {
  if (localRect.width == 0 || localRect.height == 0 || source.width <= 0 || source.height <= 0) return false;
  Rect dest = localRect;
  // A flip starts at the far edge with a negative width: x = 2, width = 3 becomes x = 5, width =
  // -3, so the texture's left edge lands at 5.
  if (flipX) { dest.x = localRect.xMax(); dest.width = -localRect.width; }
  if (flipY) { dest.y = localRect.yMax(); dest.height = -localRect.height; }
  Homography plane = PlaneToPixels(localToWorld);
  out = plane * Homography::RectToRect(source, dest);
  return InFront(out, source);
}

bool RenderView::InFront(const Homography& h, Rect source) {
  const Vector2 corners[4] = {{source.x, source.y}, {source.xMax(), source.y}, {source.x, source.yMax()},
                              {source.xMax(), source.yMax()}};
  // W is linear across the rectangle, so positive corners mean a positive interior.
  for (Vector2 c : corners)
    if (h.W(c) <= 1e-6f) return false;
  return true;
}

// floor rounds negative edges consistently: -0.7 gives -1, where a bare cast would give 0.
ClipRect RenderView::viewportClip() const {
  return {static_cast<int>(std::floor(viewport.x + 0.5f)), static_cast<int>(std::floor(viewport.y + 0.5f)),
          static_cast<int>(std::floor(viewport.xMax() + 0.5f)), static_cast<int>(std::floor(viewport.yMax() + 0.5f))};
}

}  // namespace engine
