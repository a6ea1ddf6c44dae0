#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_system.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() : instance_(std::make_shared<SkeletonInstance>()) {}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (instance_->valid() && !overwrite) return;
  sprites_.Clear();
  if (!skeletonDataAsset) {
    if (instance_->valid() || overwrite)
      LogWarningOnce("skeleton:nodata:" + name(), "SKELETON: \"" + name() + "\" has no skeleton data");
    instance_->Clear();
    return;
  }
  instance_->Build(skeletonDataAsset->GetSkeletonData(), initialSkinName, AnimationName, loop);
}

void SkeletonAnimation::ClearState() {
  if (auto* state = AnimationState()) state->ClearTracks();
}

void SkeletonAnimation::SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) {
  skeletonDataAsset = std::move(asset);
  Initialize(true);
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() {
  if (auto* system = Engine::Current()->TryGet<SkeletonSystem>()) system->Register(this, instance_);
}

void SkeletonAnimation::OnDisable() {
  if (auto* system = Engine::Current()->TryGet<SkeletonSystem>()) system->Unregister(this);
}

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
