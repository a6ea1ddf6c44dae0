#include "engine/skeleton/region_sprites.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {

Matrix4x4 RegionToSkeleton(const skeleton::Bone& bone, const skeleton::RegionAttachment& a) {
  float r = a.rotation * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  // Attachment space: scale, then turn, then move by (x, y) in bone space.
  float la = cs * a.scaleX, lb = -sn * a.scaleY, lc = sn * a.scaleX, ld = cs * a.scaleY;
  Matrix4x4 m;
  m.at(0, 0) = bone.a * la + bone.b * lc;
  m.at(0, 1) = bone.a * lb + bone.b * ld;
  m.at(1, 0) = bone.c * la + bone.d * lc;
  m.at(1, 1) = bone.c * lb + bone.d * ld;
  m.at(0, 3) = bone.a * a.x + bone.b * a.y + bone.worldX;
  m.at(1, 3) = bone.c * a.x + bone.d * a.y + bone.worldY;
  return m;
}

Color RegionTint(const skeleton::Skeleton& s, const skeleton::Slot& slot, const skeleton::RegionAttachment& a) {
  return s.color * slot.color * a.color;
}

std::shared_ptr<Sprite> RegionSprites::Get(const std::shared_ptr<const skeleton::SkeletonData>& data,
                                           const skeleton::RegionAttachment& a) {
  if (data != data_) {
    sprites_.clear();
    data_ = data;
  }
  auto it = sprites_.find(&a);
  if (it != sprites_.end()) return it->second;
  std::string path = data->imagesPath.empty() ? a.path : data->imagesPath + "/" + a.path;
  std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
  sprites_[&a] = sprite;
  return sprite;
}

}  // namespace engine
