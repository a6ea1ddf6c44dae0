#include "engine/skeleton/region_sprites.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {

// The region's own turn and scale, row-major 2 x 2.
void RegionLocal(const skeleton::RegionAttachment& a, float& la, float& lb, float& lc, float& ld) {
  float r = a.rotation * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  la = cs * a.scaleX;
  lb = -sn * a.scaleY;
  lc = sn * a.scaleX;
  ld = cs * a.scaleY;
}

// The region's space to skeleton space: scale, then turn, then move by (x, y) in
// bone space, through the bone's world matrix. Row-major 2 x 3.
void RegionAffine(const skeleton::Bone& bone, const skeleton::RegionAttachment& a, float out[6]) {
  float la, lb, lc, ld;
  RegionLocal(a, la, lb, lc, ld);
  out[0] = bone.a * la + bone.b * lc;
  out[1] = bone.a * lb + bone.b * ld;
  out[2] = bone.a * a.x + bone.b * a.y + bone.worldX;
  out[3] = bone.c * la + bone.d * lc;
  out[4] = bone.c * lb + bone.d * ld;
  out[5] = bone.c * a.x + bone.d * a.y + bone.worldY;
}

RegionDraw MakeRegionDraw(const Sprite* sprite, const skeleton::RegionAttachment& a) {
  RegionDraw d;
  RegionLocal(a, d.la, d.lb, d.lc, d.ld);
  d.sprite = sprite;
  if (!sprite) return d;
  d.texture = sprite->texture();
  d.source = sprite->rect();
  const Rect local = RegionLocalRect(a);
  d.drawable = local.width != 0 && local.height != 0 && d.source.width > 0 && d.source.height > 0;
  const Homography m = Homography::RectToRect(d.source, local);
  d.sx = m.m[0];
  d.tx = m.m[2];
  d.sy = m.m[4];
  d.ty = m.m[5];
  return d;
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

// The slow path of Get: a slot whose attachment changed, a new slot or new data.
const RegionDraw& RegionSprites::Load(const std::shared_ptr<const skeleton::SkeletonData>& data, int slotIndex,
                                      const skeleton::RegionAttachment& a) {
  if (data != data_) {
    loaded_.clear();
    bySlot_.clear();
    data_ = data;
  }
  const bool indexed = slotIndex >= 0 && slotIndex < 1 << 16;
  auto it = loaded_.find(&a);
  if (it == loaded_.end()) {
    std::string path = data->imagesPath.empty() ? a.path : data->imagesPath + "/" + a.path;
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    RegionDraw draw = MakeRegionDraw(sprite.get(), a);
    it = loaded_.emplace(&a, Loaded{std::move(sprite), std::move(draw)}).first;
  }
  if (!indexed) return it->second.draw;
  if (static_cast<size_t>(slotIndex) >= bySlot_.size()) bySlot_.resize(slotIndex + 1);
  bySlot_[slotIndex] = {&a, it->second.draw};
  return bySlot_[slotIndex].draw;
}

}  // namespace engine
