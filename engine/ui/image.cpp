/*
 * Turns a sprite and its display settings into a mesh and a layout size. Setters that change the
 * picture mark the vertices dirty; the base class later calls PopulateMesh, which works out the
 * rectangle and texture coordinates and hands them to the builder for the type.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetVerticesDirty();
}

void Image::SetFillAmount(float a) {
  // Clamped before the comparison, so 1.5 on a full image changes nothing.
  a = std::clamp(a, 0.0f, 1.0f);
  if (a == fill_.amount) return;
  fill_.amount = a;
  SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit : 100.0f;
  const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
  // A sprite at 200 on a canvas with reference 100 and multiplier 1 gives 2, so 64 sprite pixels
  // take 32 units.
  return spritePpu / (reference > 0 ? reference : 100.0f) * ppuMultiplier_;
}

SpriteGeometry Image::Geometry() const {
  SpriteGeometry g;
  if (!sprite_ || !sprite_->texture()) return g;
  const Rect r = sprite_->rect();
  const float tw = static_cast<float>(sprite_->texture()->width()), th = static_cast<float>(sprite_->texture()->height());
  // Pixels become texture fractions: a 64 by 64 sprite at (128, 0) in a 256 by 256 texture gives
  // {0.5, 0, 0.25, 0.25}.
  g.uv = {r.x / tw, r.y / th, r.width / tw, r.height / th};
  g.size = {r.width, r.height};
  g.border = sprite_->border();
  return g;
}

void Image::PopulateMesh(UiMesh& mesh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const SpriteGeometry g = Geometry();
  const bool hasSprite = sprite_ && sprite_->texture();
  const bool keepAspect = preserveAspect_ && hasSprite && (type_ == Type::Simple || type_ == Type::Filled);
  // Fitted before the switch, so a filled image takes its share of the fitted rectangle, not of
  // the full one.
  if (keepAspect) r = PreserveAspect(r, g.size, rt->pivot());
  // Without a sprite there are no borders or tile size: slicing and tiling draw as simple.
  const Type t = !hasSprite && (type_ == Type::Sliced || type_ == Type::Tiled) ? Type::Simple : type_;
  switch (t) {
    case Type::Simple: BuildSimple(mesh, r, g, Color::White()); break;
    case Type::Sliced: BuildSliced(mesh, r, g, Color::White(), pixelsPerUnit(), fillCenter_); break;
    case Type::Tiled: BuildTiled(mesh, r, g, Color::White(), pixelsPerUnit()); break;
    case Type::Filled: BuildFilled(mesh, r, g, Color::White(), fill_); break;
  }
}

std::shared_ptr<const Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture() : nullptr; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  const float ppu = pixelsPerUnit();
  const Rect r = sprite_->rect();
  // The anchors are brought together first, so that the size delta alone sets the size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({r.width / ppu, r.height / ppu});
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width / pixelsPerUnit() : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height / pixelsPerUnit() : 0.0f; }

}  // namespace engine::ui
