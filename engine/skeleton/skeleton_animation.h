// SkeletonAnimation: a skeleton drawn in the world, animated by its own
// AnimationState.
//
// Scene data sets `skeletonDataAsset` (resource path "..._SkeletonData"),
// `initialSkinName`, `AnimationName` with `loop` (played on track 0 from the
// start) and `timeScale`; sorting layer, order and mask interaction come from
// Renderer. The skeleton is built when the component wakes and again on
// Initialize(true) or a new data asset; Skeleton() and AnimationState() point at
// the current build (null without data) and go stale when it is rebuilt.
//
// Frame: the skeleton system steps it in FramePhase::Animation (time, callbacks,
// pose); the render service draws it in FramePhase::Render: each slot, in draw
// order, that shows a region attachment is one quad of the attachment's sprite
// ("<images>/<path>" as a Sprite resource, a magenta placeholder when missing),
// tinted by skeleton colour x slot colour x attachment colour, in the object's
// local space (skeleton units are the object's local units). The fill colour
// effect comes from the property block ("_FillColor", "_FillPhase") as for any
// renderer. Inactive skeletons neither move nor draw. Safe from callbacks: every
// operation, including a rebuild (the old skeleton lives until the step ends).
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/region_sprites.h"
#include "engine/skeleton/skeleton_instance.h"

namespace engine {

class SkeletonAnimation : public Renderer {
 public:
  SkeletonAnimation();

  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  std::string initialSkinName;
  std::string AnimationName;
  bool loop = false;

  float timeScale() const { return instance_->timeScale; }
  void SetTimeScale(float s) { instance_->timeScale = s; }

  // Builds the skeleton from `skeletonDataAsset` (again when `overwrite`, or when
  // none was built yet). Without data it logs once and clears.
  void Initialize(bool overwrite);
  void ClearState();
  // Replaces the data and rebuilds.
  void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset);
  bool valid() const { return instance_->valid(); }

  skeleton::Skeleton* Skeleton() const { return instance_->skeleton(); }
  skeleton::AnimationState* AnimationState() const { return instance_->state(); }
  const std::shared_ptr<SkeletonInstance>& instance() const { return instance_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  std::shared_ptr<SkeletonInstance> instance_;
  RegionSprites sprites_;
};

}  // namespace engine
