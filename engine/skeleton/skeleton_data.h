// SkeletonData: the shared, read-only description of a skeleton, as read from our
// JSON format (docs/skeleton-format.md): bones, slots, skins with their region
// attachments, event definitions and animations. One SkeletonData is shared by
// every Skeleton made from it; nothing here changes after loading.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/animation.h"

namespace engine::skeleton {

struct BoneData {
  int index = 0;
  std::string name;
  int parent = -1;  // index of the parent bone, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
};

struct SlotData {
  int index = 0;
  std::string name;
  int bone = 0;
  std::string attachmentName;  // setup attachment; empty for none
  Color color = Color::White();
};

// A textured quad placed in its slot's bone space: centred on (x, y), turned by
// `rotation`, `width` x `height` in skeleton units before `scaleX`/`scaleY`.
struct RegionAttachment {
  std::string name;   // the key in its skin
  std::string path;   // sprite to draw, under the data's image folder
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 1, height = 1;
  Color color = Color::White();
};

class Skin {
 public:
  // Orders (slot, name) keys; also takes a string_view name for lookups.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const std::pair<int, A>& a, const std::pair<int, B>& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  using Entries = std::map<std::pair<int, std::string>, RegionAttachment, KeyLess>;

  explicit Skin(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void Add(int slot, RegionAttachment attachment);
  const RegionAttachment* Get(int slot, std::string_view name) const;
  // Every (slot, attachment) entry, in slot order then name order.
  const Entries& entries() const { return entries_; }

 private:
  std::string name_;
  Entries entries_;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class SkeletonData {
 public:
  std::string name;
  std::string imagesPath;  // resource folder of the attachments' sprites
  std::vector<BoneData> bones;    // parents come before their children
  std::vector<SlotData> slots;    // setup draw order, back to front
  std::vector<std::unique_ptr<Skin>> skins;
  std::vector<EventData> events;
  std::vector<std::unique_ptr<Animation>> animations;

  int FindBone(std::string_view n) const;  // -1 when absent
  int FindSlot(std::string_view n) const;
  const Skin* FindSkin(std::string_view n) const;
  const Skin* DefaultSkin() const { return FindSkin("default"); }
  const EventData* FindEvent(std::string_view n) const;
  const Animation* FindAnimation(std::string_view n) const;
};

}  // namespace engine::skeleton
