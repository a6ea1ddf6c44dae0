/*
 * Finds the parts of a loaded skeleton by name. Skin looks in a map ordered by slot and name,
 * while SkeletonData scans its vectors and takes the first match.
 */
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

void Skin::Add(int slot, RegionAttachment attachment) {
  std::string key = attachment.name;
  // Adding the same slot and name again overwrites the entry in place, so pointers from Get then
  // see the new attachment.
  entries_[{slot, std::move(key)}] = std::move(attachment);
}

const RegionAttachment* Skin::Get(int slot, std::string_view name) const {
  // KeyLess is transparent, so the lookup needs no temporary string.
  auto it = entries_.find(std::pair<int, std::string_view>{slot, name});
  return it == entries_.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(std::string_view n) const {
  for (const BoneData& b : bones)
    if (b.name == n) return b.index;
  return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
  for (const SlotData& s : slots)
    if (s.name == n) return s.index;
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
  for (const auto& s : skins)
    if (s->name() == n) return s.get();
  return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view n) const {
  for (const EventData& e : events)
    if (e.name == n) return &e;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
  for (const auto& a : animations)
    if (a->name == n) return a.get();
  return nullptr;
}

}  // namespace engine::skeleton
