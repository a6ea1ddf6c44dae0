#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/transform.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() : instance_(std::make_shared<SkeletonInstance>()) {}

void SkeletonAnimation::Initialize(bool overwrite) {
  instance_->Initialize(skeletonDataAsset, initialSkinName, AnimationName, loop, overwrite, name());
}

void SkeletonAnimation::ClearState() {
  if (auto* state = AnimationState()) state->ClearTracks();
}

void SkeletonAnimation::SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) {
  skeletonDataAsset = std::move(asset);
  Initialize(true);
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() { SkeletonInstance::Register(this, instance_); }

void SkeletonAnimation::OnDisable() { SkeletonInstance::Unregister(this); }

void SkeletonAnimation::AppendDraws(const RenderView& view, DrawList& out) {
  skeleton::Skeleton* s = Skeleton();
  if (!s) return;
  // The skeleton's plane to pixels once; each region then adds its own affine map.
  const Homography plane = view.PlaneToPixels(transform()->localToWorldMatrix());
  const bool affine = plane.IsAffine();
  for (skeleton::Slot* slot : s->DrawOrder()) {
    const skeleton::RegionAttachment* a = slot->attachment();
    if (!a) continue;
    Color tint = RegionTint(*s, *slot, *a);
    if (tint.a <= 0.0f) continue;
    const Sprite* sprite = sprites_.Get(s->dataPtr(), slot->data().index, *a);
    if (!sprite) continue;
    const Rect local = RegionLocalRect(*a), source = sprite->rect();
    if (local.width == 0 || local.height == 0 || source.width <= 0 || source.height <= 0) continue;
    const Homography h = plane * RegionToSkeletonPlane(slot->bone(), *a) * Homography::RectToRect(source, local);
    if (!affine && !RenderView::InFront(h, source)) continue;
    out.AddQuad(sprite->texture(), source, h, tint);
  }
}

}  // namespace engine
