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
// The region's rect in its own space.
inline Rect RegionLocalRect(const skeleton::RegionAttachment& a) { return {-a.width * 0.5f, -a.height * 0.5f, a.width, a.height}; }
// Skeleton colour x slot colour x attachment colour.
inline Color RegionTint(const skeleton::Skeleton& s, const skeleton::Slot& slot, const skeleton::RegionAttachment& a) {
  return s.color * slot.color * a.color;
}

// What drawing a region needs that stays the same while a slot shows it: its
// sprite (null when the picture did not load), the sprite's texture and rect,
// the region's own turn and scale, and the map from the sprite's texels onto the
// region's local rect.
struct RegionDraw {
  const Sprite* sprite = nullptr;
  std::shared_ptr<Texture2D> texture;
  Rect source;
  float sx = 0, tx = 0, sy = 0, ty = 0;  // texels to the local rect: x' = sx x + tx, y' = sy y + ty
  float la = 1, lb = 0, lc = 0, ld = 1;  // the region's turn x scale, row-major 2 x 2
  bool drawable = false;                 // a sprite, and neither rect empty

  // Homography::RectToRect(source, RegionLocalRect(a)).
  Homography TexelsToLocal() const { return Homography::Affine(sx, 0, tx, 0, sy, ty); }

  // RegionToSkeleton(bone, a) as a plane map (the skeleton's z = 0 plane), for
  // the attachment this was made from.
  Homography ToSkeletonPlane(const skeleton::Bone& bone, const skeleton::RegionAttachment& a) const {
    return Homography::Affine(bone.a * la + bone.b * lc, bone.a * lb + bone.b * ld, bone.a * a.x + bone.b * a.y + bone.worldX,
                              bone.c * la + bone.d * lc, bone.c * lb + bone.d * ld, bone.c * a.x + bone.d * a.y + bone.worldY);
  }
};

// The sprites of a skeleton's regions, loaded once each ("<images>/<path>"). What
// a slot showed last is kept beside the slot's index, so a frame that changes no
// attachment looks nothing up.
class RegionSprites {
 public:
  // Valid until the next call.
  const RegionDraw& Get(const std::shared_ptr<const skeleton::SkeletonData>& data, int slotIndex,
                        const skeleton::RegionAttachment& a) {
    if (data == data_ && slotIndex >= 0 && static_cast<size_t>(slotIndex) < bySlot_.size() &&
        bySlot_[slotIndex].attachment == &a)
      return bySlot_[slotIndex].draw;
    return Load(data, slotIndex, a);
  }
  void Clear() { loaded_.clear(); bySlot_.clear(); data_.reset(); }

 private:
  const RegionDraw& Load(const std::shared_ptr<const skeleton::SkeletonData>& data, int slotIndex,
                         const skeleton::RegionAttachment& a);
  struct Shown {
    const skeleton::RegionAttachment* attachment = nullptr;
    RegionDraw draw;
  };
  struct Loaded {
    std::shared_ptr<Sprite> sprite;
    RegionDraw draw;
  };
  std::shared_ptr<const skeleton::SkeletonData> data_;  // keeps the keys' owner alive
  std::unordered_map<const skeleton::RegionAttachment*, Loaded> loaded_;
  std::vector<Shown> bySlot_;
};

}  // namespace engine
