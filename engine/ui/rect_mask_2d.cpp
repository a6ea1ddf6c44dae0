/*
 * Insets the object's own rectangle by the padding, starting from an empty one when there is no
 * RectTransform.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

Rect RectMask2D::clipRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  const Rect r = rt ? rt->rect() : Rect{};
  return {r.x + padding.x, r.y + padding.y, r.width - padding.x - padding.z, r.height - padding.y - padding.w};
}

}  // namespace engine::ui
