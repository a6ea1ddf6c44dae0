/*
 * Builds a skeleton with its animation state, advances them once per step and rebuilds the pose.
 * Initialize decides whether to build, Build replaces the pair and poses it at once, and Step
 * moves time before calling Pose. Replacing goes through Retire, which reads stepping_ to tell
 * whether a step is still running on the old pair.
 */
#include "engine/skeleton/skeleton_instance.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_system.h"

namespace engine {

void SkeletonInstance::Build(std::shared_ptr<const skeleton::SkeletonData> data, std::string_view initialSkin,
                             std::string_view animation, bool loop) {
  Retire();
  if (!data) return;
  skeleton_ = std::make_unique<skeleton::Skeleton>(data);
  state_ = std::make_unique<skeleton::AnimationState>(data, skeleton_.get());
  if (!initialSkin.empty() && initialSkin != "default") skeleton_->SetSkin(initialSkin);
  skeleton_->SetSlotsToSetupPose();
  if (!animation.empty()) state_->SetAnimation(0, animation, loop);
  Pose();
}

void SkeletonInstance::Initialize(const std::shared_ptr<SkeletonDataAsset>& asset, std::string_view initialSkin,
                                  std::string_view animation, bool loop, bool overwrite, const std::string& owner) {
  if (valid() && !overwrite) return;
  if (!asset) {
    if (valid() || overwrite) LogWarningOnce("skeleton:nodata:" + owner, "SKELETON: \"" + owner + "\" has no skeleton data");
    Clear();
    return;
  }
  Build(asset->GetSkeletonData(), initialSkin, animation, loop);
}

void SkeletonInstance::Register(Component* owner, const std::shared_ptr<SkeletonInstance>& instance) {
  if (auto* system = Engine::Current()->TryGet<SkeletonSystem>()) system->Register(owner, instance);
}

void SkeletonInstance::Unregister(Component* owner) {
  if (auto* system = Engine::Current()->TryGet<SkeletonSystem>()) system->Unregister(owner);
}

void SkeletonInstance::Clear() { Retire(); }

// Drops the skeleton and state, or keeps them aside while a step runs on them.
void SkeletonInstance::Retire() {
  if (stepping_) {
    if (state_) retiredStates_.push_back(std::move(state_));
    if (skeleton_) retiredSkeletons_.push_back(std::move(skeleton_));
  }
  state_.reset();
  skeleton_.reset();
}

void SkeletonInstance::Step(float dt) {
  // A nested Step from a callback is ignored; it would free the retired objects while the outer
  // Update still runs on them.
  if (!state_ || stepping_) return;
  stepping_ = true;
  state_->Update(dt * timeScale);
  stepping_ = false;
  // States go before the skeletons they were built on.
  retiredStates_.clear();
  retiredSkeletons_.clear();
  // A callback may have cleared the pair, which Pose checks, or built a new one, which is posed
  // without having moved in time.
  Pose();
}

void SkeletonInstance::Pose() {
  if (!skeleton_ || !state_) return;
  skeleton_->SetBonesToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->ApplyBoneOverrides();
  skeleton_->UpdateWorldTransform();
}

}  // namespace engine
