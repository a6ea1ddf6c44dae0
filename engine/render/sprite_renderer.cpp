/*
 * Appends a sprite to the draw list as one textured quad in Simple mode, or through AppendSliced
 * in the other modes.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/nine_slice.h"

namespace engine {

Rect SpriteRenderer::localRect() const {
  if (!sprite_) return {};
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_->localRect();
  Vector2 p = sprite_->pivotNormalized();
  // The pivot is a fraction of the size: size (4, 2) with pivot (0.5, 0) gives x -2, y 0, width 4,
  // height 2.
  return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
}

void SpriteRenderer::AppendDraws(const RenderView& view, DrawList& out) {
  if (!sprite_ || !sprite_->texture()) return;
  // Flips mirror the object's plane about the pivot: picture and placement together.
  Homography plane = view.PlaneToPixels(transform()->localToWorldMatrix()) *
                     Homography::Scale(flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f);
  const Rect src = sprite_->rect();
  const Rect dest = localRect();
  if (drawMode_ == SpriteDrawMode::Simple) {
    // Read right to left: texture pixels become local units, then screen pixels.
    Homography h = plane * Homography::RectToRect(src, dest);
    Vector2 corners[4] = {{src.x, src.y}, {src.xMax(), src.y}, {src.x, src.yMax()}, {src.xMax(), src.yMax()}};
    // W is linear across the rect, so testing the four corners covers every point between them.
    for (Vector2 c : corners)
      if (h.W(c) <= 1e-6f) return;  // behind the camera
    out.AddQuad(sprite_->texture(), src, h, color_);
    return;
  }
  AppendSliced(out, sprite_->texture(), src, sprite_->border(), dest, sprite_->pixelsPerUnit(), plane, color_);
}

}  // namespace engine
