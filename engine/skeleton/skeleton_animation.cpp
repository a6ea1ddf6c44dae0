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
  const Matrix4x4 objectToWorld = transform()->localToWorldMatrix();
  for (skeleton::Slot* slot : s->DrawOrder()) {
    const skeleton::RegionAttachment* a = slot->attachment();
    if (!a) continue;
    Color tint = RegionTint(*s, *slot, *a);
    if (tint.a <= 0.0f) continue;
    std::shared_ptr<Sprite> sprite = sprites_.Get(s->dataPtr(), *a);
    if (!sprite) continue;
    Homography h;
    if (!view.QuadTransform(objectToWorld * RegionToSkeleton(slot->bone(), *a), RegionLocalRect(*a), sprite->rect(),
                            false, false, h))
      continue;
    out.AddQuad(sprite->texture(), sprite->rect(), h, tint);
  }
}

}  // namespace engine
