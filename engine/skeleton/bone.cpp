/*
 * Resets a bone's local pose from its data and composes that pose with the parent's world matrix,
 * or uses it alone for a root.
 */
#include "engine/skeleton/bone.h"

#include <cmath>

namespace engine::skeleton {

void Bone::SetToSetupPose() {
  x = data_.x;
  y = data_.y;
  rotation = data_.rotation;
  scaleX = data_.scaleX;
  scaleY = data_.scaleY;
}

void Bone::UpdateWorldTransform() {
  float r = rotation * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
  if (!parent_) {
    a = la;
    b = lb;
    c = lc;
    d = ld;
    worldX = x;
    worldY = y;
    return;
  }
  const Bone& p = *parent_;
  a = p.a * la + p.b * lc;
  b = p.a * lb + p.b * ld;
  c = p.c * la + p.d * lc;
  d = p.c * lb + p.d * ld;
  worldX = p.a * x + p.b * y + p.worldX;
  worldY = p.c * x + p.d * y + p.worldY;
}

// The angle of the turned x axis (a, c): a = 0, c = 1 gives 90 degrees.
float Bone::WorldRotation() const { return std::atan2(c, a) * Mathf::Rad2Deg; }

}  // namespace engine::skeleton
