// Slot: a place in a Skeleton's draw order, fixed to a bone, that shows one
// attachment (or none) tinted by its colour.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone) {}
  const SlotData& data() const { return data_; }
  const std::string& name() const { return data_.name; }
  Bone& bone() const { return bone_; }
  const RegionAttachment* attachment() const { return attachment_; }
  // Name of the attachment shown; empty for none.
  const std::string& attachmentName() const { return attachmentName_; }
  void SetAttachment(const RegionAttachment* a);

  Color color = Color::White();

 private:
  const SlotData& data_;
  Bone& bone_;
  const RegionAttachment* attachment_ = nullptr;
  std::string attachmentName_;
};

}  // namespace engine::skeleton
