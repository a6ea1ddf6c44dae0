// Region drawing helpers shared by the world and UI skeleton renderers: where a
// region attachment lies in skeleton space, its tint, and the sprite it draws.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

// The region's own space (its rect centred on the origin) to skeleton space.
Matrix4x4 RegionToSkeleton(const skeleton::Bone& bone, const skeleton::RegionAttachment& a);
// The same as a plane map (the skeleton's z = 0 plane), for drawing.
Homography RegionToSkeletonPlane(const skeleton::Bone& bone, const skeleton::RegionAttachment& a);
// The region's rect in its own space.
inline Rect RegionLocalRect(const skeleton::RegionAttachment& a) { return {-a.width * 0.5f, -a.height * 0.5f, a.width, a.height}; }
// Skeleton colour x slot colour x attachment colour.
Color RegionTint(const skeleton::Skeleton& s, const skeleton::Slot& slot, const skeleton::RegionAttachment& a);

// The sprites of a skeleton's regions, loaded once each ("<images>/<path>"). The
// sprite a slot showed last is kept beside the slot's index, so a frame that
// changes no attachment looks nothing up. Null when the picture did not load.
class RegionSprites {
 public:
  const Sprite* Get(const std::shared_ptr<const skeleton::SkeletonData>& data, int slotIndex, const skeleton::RegionAttachment& a);
  void Clear() { sprites_.clear(); bySlot_.clear(); data_.reset(); }

 private:
  struct Shown {
    const skeleton::RegionAttachment* attachment = nullptr;
    const Sprite* sprite = nullptr;
  };
  std::shared_ptr<const skeleton::SkeletonData> data_;  // keeps the keys' owner alive
  std::unordered_map<const skeleton::RegionAttachment*, std::shared_ptr<Sprite>> sprites_;
  std::vector<Shown> bySlot_;
};

}  // namespace engine
