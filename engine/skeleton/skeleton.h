// Skeleton: one posed instance of a SkeletonData (bones, slots, skin, colours).
//
// Bones (bone.h) carry a local pose that animations and code write;
// UpdateWorldTransform turns the local poses into world matrices in skeleton space
// (parents first). Slots (slot.h) carry the attachment shown and a colour. Code
// may set attachments, colours and bone overrides at any time; the skeleton's
// owner (SkeletonAnimation, SkeletonGraphic) poses it once a frame in the
// Animation phase: bones to setup, animations applied, bone overrides, world
// transforms. Attachment lookup goes through the current skin, then "default".
// A Skeleton is a plain object: the component that owns it hands out pointers
// that stay valid until the component is initialised again or destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/slot.h"

namespace engine::skeleton {

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  std::vector<std::unique_ptr<Bone>>& Bones() { return bones_; }
  std::vector<std::unique_ptr<Slot>>& Slots() { return slots_; }
  // Slots back to front, as drawn.
  std::vector<Slot*>& DrawOrder() { return drawOrder_; }
  Bone* RootBone() const { return bones_.empty() ? nullptr : bones_[0].get(); }
  Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name) const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Setup attachments and colours of every slot, and the setup draw order.
  void SetSlotsToSetupPose();
  void SetSlotToSetupPose(Slot& slot);
  void UpdateWorldTransform();
  void ApplyBoneOverrides();

  // Skin by name; false (logged) when the data has none by that name. Slots that
  // showed an attachment by a name the new skin also has switch to its version.
  bool SetSkin(std::string_view name);
  const Skin* skin() const { return skin_; }
  const RegionAttachment* GetAttachment(int slot, std::string_view name) const;
  const RegionAttachment* GetAttachment(std::string_view slot, std::string_view name) const;
  // Shows `attachmentName` in the slot (empty clears it). False, with a log line,
  // when the slot or the attachment does not exist; the slot is then unchanged.
  bool SetAttachment(std::string_view slot, std::string_view attachmentName);

  Color color = Color::White();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Slot*> drawOrder_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine::skeleton
