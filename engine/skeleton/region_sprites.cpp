#include "engine/skeleton/region_sprites.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {

// The region's space to skeleton space: scale, then turn, then move by (x, y) in
// bone space, through the bone's world matrix. Row-major 2 x 3.
void RegionAffine(const skeleton::Bone& bone, const skeleton::RegionAttachment& a, float out[6]) {
  float r = a.rotation * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  float la = cs * a.scaleX, lb = -sn * a.scaleY, lc = sn * a.scaleX, ld = cs * a.scaleY;
  out[0] = bone.a * la + bone.b * lc;
  out[1] = bone.a * lb + bone.b * ld;
  out[2] = bone.a * a.x + bone.b * a.y + bone.worldX;
  out[3] = bone.c * la + bone.d * lc;
  out[4] = bone.c * lb + bone.d * ld;
  out[5] = bone.c * a.x + bone.d * a.y + bone.worldY;
}

}  // namespace

Matrix4x4 RegionToSkeleton(const skeleton::Bone& bone, const skeleton::RegionAttachment& a) {
  float f[6];
  RegionAffine(bone, a, f);
  Matrix4x4 m;
  m.at(0, 0) = f[0];
  m.at(0, 1) = f[1];
  m.at(0, 3) = f[2];
  m.at(1, 0) = f[3];
  m.at(1, 1) = f[4];
  m.at(1, 3) = f[5];
  return m;
}

Homography RegionToSkeletonPlane(const skeleton::Bone& bone, const skeleton::RegionAttachment& a) {
  float f[6];
  RegionAffine(bone, a, f);
  return Homography::Affine(f[0], f[1], f[2], f[3], f[4], f[5]);
}

Color RegionTint(const skeleton::Skeleton& s, const skeleton::Slot& slot, const skeleton::RegionAttachment& a) {
  return s.color * slot.color * a.color;
}

const Sprite* RegionSprites::Get(const std::shared_ptr<const skeleton::SkeletonData>& data, int slotIndex,
                                 const skeleton::RegionAttachment& a) {
  if (data != data_) {
    sprites_.clear();
    bySlot_.clear();
    data_ = data;
  }
  const bool indexed = slotIndex >= 0 && slotIndex < 1 << 16;
  if (indexed && static_cast<size_t>(slotIndex) < bySlot_.size() && bySlot_[slotIndex].attachment == &a)
    return bySlot_[slotIndex].sprite;
  auto it = sprites_.find(&a);
  if (it == sprites_.end()) {
    std::string path = data->imagesPath.empty() ? a.path : data->imagesPath + "/" + a.path;
    it = sprites_.emplace(&a, Resources::Load<Sprite>(path)).first;
  }
  if (indexed) {
    if (static_cast<size_t>(slotIndex) >= bySlot_.size()) bySlot_.resize(slotIndex + 1);
    bySlot_[slotIndex] = {&a, it->second.get()};
  }
  return it->second.get();
}

}  // namespace engine
