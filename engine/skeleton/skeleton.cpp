/*
 * Builds live bones and slots from shared skeleton data, poses them and resolves attachment names
 * through the current skin. A frame resets the bones, lets animations pose them, applies the
 * overrides and then computes world transforms, since each step builds on the local pose left by
 * the last. Bones and slots stand in data order, so an index found in the data also picks the live
 * object.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/core/log.h"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.reserve(data_->bones.size());
  // A parent must stand before its children in the data, since its index is looked up among the
  // bones built so far. Each bone has its own allocation, so the pointers handed out here stay
  // valid.
  for (const BoneData& b : data_->bones)
    bones_.push_back(std::make_unique<Bone>(b, b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].get() : nullptr));
  slots_.reserve(data_->slots.size());
  for (const SlotData& s : data_->slots) slots_.push_back(std::make_unique<Slot>(s, *bones_[static_cast<size_t>(s.bone)]));
  // Sized first, because the setup pose writes the draw order by index.
  drawOrder_.resize(slots_.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : bones_[static_cast<size_t>(i)].get();
}

Slot* Skeleton::FindSlot(std::string_view name) const {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].get();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    drawOrder_[i] = slots_[i].get();
    SetSlotToSetupPose(*slots_[i]);
  }
}

void Skeleton::SetSlotToSetupPose(Slot& slot) {
  slot.color = slot.data().color;
  const std::string& name = slot.data().attachmentName;
  slot.SetAttachment(name.empty() ? nullptr : GetAttachment(slot.data().index, name));
}

void Skeleton::UpdateWorldTransform() {
  for (auto& b : bones_) b->UpdateWorldTransform();
}

void Skeleton::ApplyBoneOverrides() {
  for (auto& b : bones_) {
    if (b->scaleOverride) {
      b->scaleX = b->scaleOverride->x;
      b->scaleY = b->scaleOverride->y;
    }
    if (b->positionOverride) {
      b->x = b->positionOverride->x;
      b->y = b->positionOverride->y;
    }
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* next = data_->FindSkin(name);
  if (!next) {
    LogWarning("SKELETON: skin \"" + std::string(name) + "\" not found in \"" + data_->name + "\"");
    return false;
  }
  const bool hadSkin = skin_ != nullptr;
  skin_ = next;
  for (auto& slot : slots_) {
    std::string shown = slot->attachmentName();
    // Before the first skin, a setup attachment that only a skin holds resolved to null, so the
    // first skin tries the setup name for empty slots. Under a later skin an empty slot stays
    // empty.
    if (shown.empty() && !hadSkin) shown = slot->data().attachmentName;
    if (shown.empty()) continue;
    // A name found in neither the new skin nor the default one leaves the old attachment showing.
    if (const RegionAttachment* a = GetAttachment(slot->data().index, shown)) slot->SetAttachment(a);
  }
  return true;
}

const RegionAttachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (skin_)
    if (const RegionAttachment* a = skin_->Get(slot, name)) return a;
  const Skin* def = data_->DefaultSkin();
  return def ? def->Get(slot, name) : nullptr;
}

const RegionAttachment* Skeleton::GetAttachment(std::string_view slot, std::string_view name) const {
  int i = data_->FindSlot(slot);
  return i < 0 ? nullptr : GetAttachment(i, name);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  Slot* slot = FindSlot(slotName);
  if (!slot) {
    LogWarning("SKELETON: slot \"" + std::string(slotName) + "\" not found in \"" + data_->name + "\"");
    return false;
  }
  // An empty name hides the slot and counts as success; an unknown one changes nothing.
  if (attachmentName.empty()) {
    slot->SetAttachment(nullptr);
    return true;
  }
  const RegionAttachment* a = GetAttachment(slot->data().index, attachmentName);
  if (!a) {
    LogWarning("SKELETON: attachment \"" + std::string(attachmentName) + "\" not found for slot \"" +
               std::string(slotName) + "\" in \"" + data_->name + "\"");
    return false;
  }
  slot->SetAttachment(a);
  return true;
}

}  // namespace engine::skeleton
