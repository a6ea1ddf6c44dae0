/*
 * Turns the mask's sprite and transform into a MaskShape for one view; `out` is written only after
 * both checks pass, so false leaves it untouched.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/transform.h"

namespace engine {

bool SpriteMask::BuildShape(const RenderView& view, MaskShape& out) const {
  if (!sprite_ || !sprite_->texture()) return false;
  Homography h;
  if (!view.QuadTransform(transform()->localToWorldMatrix(), sprite_->localRect(), sprite_->rect(), false, false, h))
    return false;
  out.texture = sprite_->texture();
  out.source = sprite_->rect();
  out.transform = h;
  out.alphaCutoff = alphaCutoff_;
  return true;
}

}  // namespace engine
