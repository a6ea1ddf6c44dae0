/*
 * Draws one textured quad over the rectangle and can size that rectangle to the texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RawImage::PopulateMesh(UiMesh& mesh) {
  if (const RectTransform* rt = rectTransform()) mesh.AddQuad(rt->rect(), uvRect_, Color::White());
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  // Joined anchors span nothing, so the size delta becomes the full size: 256 pixels at uv width
  // 0.5 give 128.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

}  // namespace engine::ui
