/*
 * Draws a skeleton on a UI canvas, with the same build and registration steps as its world
 * counterpart. Draw turns each visible slot into one quad: its corners go from attachment space to
 * skeleton space and are then scaled to canvas units.
 */
#include "engine/skeleton/skeleton_graphic.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() : instance_(std::make_shared<SkeletonInstance>()) {}

void SkeletonGraphic::Initialize(bool overwrite) {
  instance_->Initialize(skeletonDataAsset, initialSkinName, startingAnimation, startingLoop, overwrite, name());
}

void SkeletonGraphic::SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) {
  skeletonDataAsset = std::move(asset);
  Initialize(true);
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::OnEnable() { SkeletonInstance::Register(this, instance_); }

void SkeletonGraphic::OnDisable() { SkeletonInstance::Unregister(this); }

void SkeletonGraphic::Draw(ui::UiDrawContext& ctx) {
  skeleton::Skeleton* s = Skeleton();
  if (!s) return;
  ui::UiMesh quad;
  for (skeleton::Slot* slot : s->DrawOrder()) {
    const skeleton::RegionAttachment* a = slot->attachment();
    if (!a) continue;
    Color tint = RegionTint(*s, *slot, *a);
    const Sprite* sprite = sprites_.Get(s->dataPtr(), slot->data().index, *a).sprite;
    if (tint.a <= 0.0f || !sprite || !sprite->texture()) continue;
    const Matrix4x4 m = RegionToSkeleton(slot->bone(), *a);
    const Rect r = RegionLocalRect(*a);
    // The corners run bottom left, top left, top right, bottom right; `uv` must keep this order or
    // the picture would be turned or mirrored.
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
      Vector3 p = m.MultiplyPoint3x4({local[i].x, local[i].y, 0});
      corners[i] = {p.x * meshScale, p.y * meshScale};
    }
    const Rect px = sprite->rect();
    const float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
    // Texels become fractions of the texture: a sprite from x = 16 to 48 in a 64 wide texture gets
    // u from 0.25 to 0.75.
    const Vector2 uv[4] = {{px.xMin() / tw, px.yMin() / th}, {px.xMin() / tw, px.yMax() / th},
                           {px.xMax() / tw, px.yMax() / th}, {px.xMax() / tw, px.yMin() / th}};
    quad.Clear();
    quad.AddQuad(corners, uv, tint);
    // Emitted slot by slot, since textures may differ and later slots must cover earlier ones.
    Emit(ctx, quad, sprite->texture(), color_);
  }
}

}  // namespace engine
