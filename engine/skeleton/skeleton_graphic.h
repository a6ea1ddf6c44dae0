// SkeletonGraphic: a skeleton drawn by a UI canvas, in the canvas's draw order,
// under its masks and canvas groups, animated by its own AnimationState.
//
// Scene data sets `skeletonDataAsset` (resource path "..._SkeletonData"),
// `initialSkinName`, `startingAnimation` with `startingLoop`, `timeScale`, and
// `meshScale`: UI units per skeleton unit (100, as sprites have 100 pixels per
// unit). The skeleton's origin sits at the pivot of the RectTransform. Each
// region is one quad of its sprite, tinted by the graphic's colour x skeleton
// colour x slot colour x attachment colour. Stepping, callbacks and rebuilds as
// for SkeletonAnimation (skeleton_animation.h). The rectangle is the raycast
// area; the skeleton does not change it.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/region_sprites.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_instance.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public ui::Graphic {
 public:
  SkeletonGraphic();

  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = false;
  float meshScale = 100.0f;

  float timeScale() const { return instance_->timeScale; }
  void SetTimeScale(float s) { instance_->timeScale = s; }

  void Initialize(bool overwrite);
  void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset);
  bool valid() const { return instance_->valid(); }
  skeleton::Skeleton* Skeleton() const { return instance_->skeleton(); }
  skeleton::AnimationState* AnimationState() const { return instance_->state(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(ui::UiDrawContext& ctx) override;

 protected:
  void PopulateMesh(ui::UiMesh& mesh) override { mesh.Clear(); }

 private:
  std::shared_ptr<SkeletonInstance> instance_;
  RegionSprites sprites_;
};

}  // namespace engine
