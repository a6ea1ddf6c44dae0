// SkeletonInstance: a Skeleton and its AnimationState built from skeleton data,
// and the once-a-frame step that poses it. SkeletonAnimation (world) and
// SkeletonGraphic (UI) each own one; the skeleton system steps every live one in
// FramePhase::Animation, after LateUpdate.
//
// Step(dt): the state moves by dt x timeScale (callbacks run there), then the pose
// is rebuilt: bones to setup, the tracks applied, bone overrides, world
// transforms. Pose() alone redoes the pose without moving time (after a scrub, a
// skin change or a rebuild, so the skeleton is right before the next frame).
// A callback may rebuild or clear the instance while it steps: the old skeleton
// and state live on until the step has returned.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_asset.h"

namespace engine {

class Component;

class SkeletonInstance {
 public:
  // Replaces the skeleton and state (their old pointers go stale), applies the
  // initial skin (when named and not "default"), sets up the pose and starts
  // `animation` on track 0 when one is named.
  void Build(std::shared_ptr<const skeleton::SkeletonData> data, std::string_view initialSkin,
             std::string_view animation, bool loop);
  // The components' Initialize: builds from an asset when none is built yet or
  // `overwrite` is set; without an asset it clears (logged once per `owner`).
  void Initialize(const std::shared_ptr<SkeletonDataAsset>& asset, std::string_view initialSkin,
                  std::string_view animation, bool loop, bool overwrite, const std::string& owner);
  void Clear();
  bool valid() const { return skeleton_ != nullptr; }
  // Enters or leaves the skeleton system's list (the components' OnEnable and
  // OnDisable).
  static void Register(Component* owner, const std::shared_ptr<SkeletonInstance>& instance);
  static void Unregister(Component* owner);

  skeleton::Skeleton* skeleton() const { return skeleton_.get(); }
  skeleton::AnimationState* state() const { return state_.get(); }

  void Step(float dt);
  void Pose();

  float timeScale = 1.0f;

 private:
  void Retire();

  std::unique_ptr<skeleton::Skeleton> skeleton_;
  std::unique_ptr<skeleton::AnimationState> state_;
  bool stepping_ = false;
  std::vector<std::unique_ptr<skeleton::Skeleton>> retiredSkeletons_;
  std::vector<std::unique_ptr<skeleton::AnimationState>> retiredStates_;
};

}  // namespace engine
