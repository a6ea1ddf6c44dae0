// Bone: one joint of a Skeleton. Its local pose (position, rotation in degrees,
// scale) is relative to its parent; UpdateWorldTransform needs the parent's world
// matrix to be current, so bones are updated in data order (parents first).
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(data), parent_(parent) {}
  const BoneData& data() const { return data_; }
  const std::string& name() const { return data_.name; }
  Bone* parent() const { return parent_; }

  // Local pose.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // Overrides applied after the animations, every frame until cleared.
  std::optional<Vector2> scaleOverride;
  std::optional<Vector2> positionOverride;

  void SetToSetupPose();
  void UpdateWorldTransform();
  // World matrix in skeleton space: [a b; c d] plus (worldX, worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
  Vector2 LocalToWorld(Vector2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
  float WorldRotation() const;  // degrees

 private:
  const BoneData& data_;
  Bone* parent_;
};

}  // namespace engine::skeleton
