/*
 * Turns skeleton JSON text into a SkeletonData, or null when its structure cannot be used.
 * ReadSkeletonJson parses the text, then runs the section readers in an order that matters: bones,
 * slots, skins, events, animations, because later parts look up earlier ones by name and store
 * their indices. The readers share a Reader, which carries the data being filled and the source
 * name for warnings. They take members through small helpers that fall back to a default for a
 * wrong kind, and one catch around the whole read turns an exception into null.
 */
#include "engine/skeleton/skeleton_json.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine::skeleton {
namespace {

using Json = nlohmann::json;

// Reading context: the data being filled and where it came from, for log lines.
struct Reader {
  // A const Reader can still fill the data, since its constness does not reach through a reference
  // member. Both references must outlive it.
  SkeletonData& data;
  const std::string& where;
  void Warn(const std::string& what) const { LogWarning("SKELETON: " + what + " in " + where); }
};

// Member reads that give the default for a missing member, one of another kind, or
// a number the field cannot hold.
float Num(const Json& j, const char* key, float def) {
  if (!j.is_object()) return def;
  auto it = j.find(key);
  return it != j.end() ? JsonToFloat(*it).value_or(def) : def;
}

int Int(const Json& j, const char* key, int def) {
  if (!j.is_object()) return def;
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return def;
  // The range is checked as a double, because converting an out-of-range double to int is
  // undefined behaviour. So 1e300 gives the default, while 2.9 passes and is cut to 2.
  double d = it->get<double>();
  return d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX) ? static_cast<int>(d) : def;
}

std::string Str(const Json& j, const char* key, const std::string& def = {}) {
  if (!j.is_object()) return def;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// The elements of an array member, or nothing for any other kind.
const Json& List(const Json& j, const char* key) {
  // The shared empty array lets a reference be returned for a missing member too; otherwise it
  // points into the document, which must outlive its use.
  static const Json kEmpty = Json::array();
  if (!j.is_object()) return kEmpty;
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : kEmpty;
}

// The members of an object member, or nothing for any other kind.
const Json& Members(const Json& j, const char* key) {
  static const Json kEmpty = Json::object();
  if (!j.is_object()) return kEmpty;
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : kEmpty;
}
const Json& Members(const Json& j) {
  static const Json kEmpty = Json::object();
  return j.is_object() ? j : kEmpty;
}

Color ReadColor(const Reader& r, const Json& j, const char* key, Color def) {
  if (!j.is_object()) return def;
  auto it = j.find(key);
  if (it == j.end()) return def;
  // Elements past the fourth are ignored but must still be numbers that fit a float. [1, 0.5, 0]
  // gets alpha 1; [1e300, 0, 0] is refused and warned about below.
  if (it->is_array() && it->size() >= 3 &&
      std::all_of(it->begin(), it->end(), [](const Json& v) { return JsonToFloat(v).has_value(); })) {
    Color c{*JsonToFloat((*it)[0]), *JsonToFloat((*it)[1]), *JsonToFloat((*it)[2]),
            it->size() > 3 ? *JsonToFloat((*it)[3]) : 1.0f};
    return c;
  }
  Color c = def;
  if (it->is_string()) {
    std::string text = it->get<std::string>();
    if (!text.empty() && text.front() != '#') text = "#" + text;
    if (ParseHtmlColor(text, c)) return c;
  }
  r.Warn("bad colour " + DescribeJson(*it));
  return def;
}

Curve ReadCurve(const Reader& r, const Json& key) {
  // The default Curve is the linear one, returned for a key with no curve and, after a warning,
  // for one that cannot be read.
  Curve c;
  if (!key.is_object()) return c;
  auto it = key.find("curve");
  if (it == key.end() || (it->is_string() && *it == "linear")) return c;
  if (it->is_string() && *it == "stepped") {
    c.type = Curve::Type::Stepped;
    return c;
  }
  if (it->is_array() && it->size() == 4 &&
      std::all_of(it->begin(), it->end(), [](const Json& v) { return JsonToFloat(v).has_value(); })) {
    c.type = Curve::Type::Bezier;
    // The x handles are held to 0..1 so that time never runs backwards along the curve; y is free,
    // so a value may overshoot its keys. [1.5, 2, 0, 1] gives cx1 = 1 and cy1 = 2.
    c.cx1 = Mathf::Clamp01(*JsonToFloat((*it)[0]));
    c.cy1 = *JsonToFloat((*it)[1]);
    c.cx2 = Mathf::Clamp01(*JsonToFloat((*it)[2]));
    c.cy2 = *JsonToFloat((*it)[3]);
    return c;
  }
  r.Warn("unknown curve " + DescribeJson(*it) + ", linear used");
  return c;
}

bool ReadBones(const Reader& r, const Json& doc) {
  auto it = doc.find("bones");
  if (it == doc.end() || !it->is_array() || it->empty()) {
    LogError("SKELETON: no bones in " + r.where);
    return false;
  }
  for (const Json& j : *it) {
    BoneData b;
    b.index = static_cast<int>(r.data.bones.size());
    b.name = Str(j, "name");
    std::string parent = Str(j, "parent");
    if (!parent.empty()) {
      // Only bones already read are searched, and this one is added last, so a parent's index is
      // lower than its child's and no cycle can form. One pass in index order therefore reaches
      // parents before children.
      b.parent = r.data.FindBone(parent);
      if (b.parent < 0) {
        LogError("SKELETON: bone \"" + b.name + "\" has an unknown parent \"" + parent + "\" (parents come first) in " + r.where);
        return false;
      }
    }
    b.x = Num(j, "x", 0);
    b.y = Num(j, "y", 0);
    b.rotation = Num(j, "rotation", 0);
    b.scaleX = Num(j, "scaleX", 1);
    b.scaleY = Num(j, "scaleY", 1);
    b.length = Num(j, "length", 0);
    r.data.bones.push_back(std::move(b));
  }
  return true;
}

bool ReadSlots(const Reader& r, const Json& doc) {
  // A document without slots is accepted. List order is the setup draw order that draw-order
  // offsets count from.
  for (const Json& j : List(doc, "slots")) {
    SlotData s;
    s.index = static_cast<int>(r.data.slots.size());
    s.name = Str(j, "name");
    std::string bone = Str(j, "bone");
    s.bone = r.data.FindBone(bone);
    if (s.bone < 0) {
      LogError("SKELETON: slot \"" + s.name + "\" is on an unknown bone \"" + bone + "\" in " + r.where);
      return false;
    }
    s.attachmentName = Str(j, "attachment");
    s.color = ReadColor(r, j, "color", Color::White());
    r.data.slots.push_back(std::move(s));
  }
  return true;
}

RegionAttachment ReadAttachment(const Reader& r, const std::string& name, const Json& j) {
  RegionAttachment a;
  a.name = name;
  a.path = Str(j, "path", name);
  a.x = Num(j, "x", 0);
  a.y = Num(j, "y", 0);
  a.rotation = Num(j, "rotation", 0);
  a.scaleX = Num(j, "scaleX", 1);
  a.scaleY = Num(j, "scaleY", 1);
  a.width = Num(j, "width", 1);
  a.height = Num(j, "height", 1);
  a.color = ReadColor(r, j, "color", Color::White());
  return a;
}

void ReadSkins(const Reader& r, const Json& doc) {
  // nlohmann::json keeps object members sorted by key, so skins are stored by name and not in file
  // order; events and animations come out the same way.
  for (auto& [skinName, slots] : Members(doc, "skins").items()) {
    auto skin = std::make_unique<Skin>(skinName);
    for (auto& [slotName, attachments] : Members(slots).items()) {
      int slot = r.data.FindSlot(slotName);
      if (slot < 0) {
        r.Warn("skin \"" + skinName + "\" names an unknown slot \"" + slotName + "\"");
        continue;
      }
      for (auto& [attName, att] : Members(attachments).items()) skin->Add(slot, ReadAttachment(r, attName, att));
    }
    r.data.skins.push_back(std::move(skin));
  }
}

void ReadEvents(const Reader& r, const Json& doc) {
  for (auto& [name, j] : Members(doc, "events").items())
    r.data.events.push_back({name, Int(j, "int", 0), Num(j, "float", 0), Str(j, "string")});
}

// Sorting is stable so that keys at the same time keep their file order. LastKeyTime relies on it:
// it reads only the last key of each list.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void ReadBoneTimelines(const Reader& r, const Json& anim, Animation& a) {
  static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
      {"rotate", BoneTimeline::Kind::Rotate}, {"translate", BoneTimeline::Kind::Translate}, {"scale", BoneTimeline::Kind::Scale}};
  for (auto& [boneName, timelines] : Members(anim, "bones").items()) {
    int bone = r.data.FindBone(boneName);
    if (bone < 0) {
      r.Warn("animation \"" + a.name + "\" names an unknown bone \"" + boneName + "\"");
      continue;
    }
    for (auto& [kindName, kind] : kinds) {
      // A member of the wrong kind passes this test and gives a timeline with no keys, so code
      // that reads a timeline must allow for an empty one.
      if (!timelines.is_object() || !timelines.contains(kindName)) continue;
      BoneTimeline tl{kind, bone, {}};
      // A scale key that names one axis leaves the other at 1, not 0: {"x": 2} reads as (2, 1).
      // For translate it reads as (2, 0).
      float def = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
      for (const Json& k : List(timelines, kindName)) {
        float x = kind == BoneTimeline::Kind::Rotate ? Num(k, "angle", 0) : Num(k, "x", def);
        tl.keys.push_back({Num(k, "time", 0), x, Num(k, "y", def), ReadCurve(r, k)});
      }
      SortByTime(tl.keys);
      a.bones.push_back(std::move(tl));
    }
  }
}

void ReadSlotTimelines(const Reader& r, const Json& anim, Animation& a) {
  for (auto& [slotName, timelines] : Members(anim, "slots").items()) {
    int slot = r.data.FindSlot(slotName);
    if (slot < 0) {
      r.Warn("animation \"" + a.name + "\" names an unknown slot \"" + slotName + "\"");
      continue;
    }
    if (timelines.is_object() && timelines.contains("attachment")) {
      AttachmentTimeline tl{slot, {}};
      for (const Json& k : List(timelines, "attachment")) tl.keys.push_back({Num(k, "time", 0), Str(k, "name")});
      SortByTime(tl.keys);
      a.attachments.push_back(std::move(tl));
    }
    if (timelines.is_object() && timelines.contains("color")) {
      ColorTimeline tl{slot, {}};
      for (const Json& k : List(timelines, "color")) tl.keys.push_back({Num(k, "time", 0), ReadColor(r, k, "color", Color::White()), ReadCurve(r, k)});
      SortByTime(tl.keys);
      a.colors.push_back(std::move(tl));
    }
  }
}

// Turns slot offsets into a full draw order (back to front); empty when invalid.
std::vector<int> OrderFromOffsets(const Reader& r, const Json& offsets, const std::string& anim) {
  const int n = static_cast<int>(r.data.slots.size());
  std::vector<std::pair<int, int>> moves;
  if (!offsets.is_array()) {
    r.Warn("draw order offsets of \"" + anim + "\" are not a list");
    return {};
  }
  for (const Json& o : offsets) {
    int slot = r.data.FindSlot(Str(o, "slot"));
    if (slot < 0) {
      r.Warn("draw order of \"" + anim + "\" names an unknown slot " + DescribeJson(o));
      return {};
    }
    // An offset beyond the slot count can only be out of range; bounding it here
    // keeps the sum below from overflowing.
    moves.push_back({slot, std::clamp(Int(o, "offset", 0), -n - 1, n + 1)});
  }
  std::sort(moves.begin(), moves.end());
  // order holds the slot drawn at each place, -1 while free; unchanged collects slots that no move
  // names. With slots 0, 1, 2 and slot 0 moved by 2, order becomes {-1, -1, 0} and unchanged {1,
  // 2}, which the last loop turns into {1, 2, 0}.
  std::vector<int> order(static_cast<size_t>(n), -1), unchanged;
  int original = 0;
  for (auto [slot, offset] : moves) {
    while (original != slot) unchanged.push_back(original++);
    int to = original + offset;
    // A place can be claimed once, so a second move landing on it is refused like one outside the
    // order. With n = 2, slot 1 and offset 2147483647 clamped to 3, to is 4.
    if (to < 0 || to >= n || order[static_cast<size_t>(to)] != -1) {
      r.Warn("draw order of \"" + anim + "\" moves a slot out of range");
      return {};
    }
    order[static_cast<size_t>(to)] = original++;
  }
  while (original < n) unchanged.push_back(original++);
  // Free places are filled from the back with the last unchanged slot, which keeps those slots in
  // their original relative order. There are as many free places as unchanged slots, so back() has
  // an element here.
  for (int i = n - 1; i >= 0; --i)
    if (order[static_cast<size_t>(i)] == -1) {
      order[static_cast<size_t>(i)] = unchanged.back();
      unchanged.pop_back();
    }
  return order;
}

void ReadDrawOrderAndEvents(const Reader& r, const Json& anim, Animation& a) {
  if (anim.is_object() && anim.contains("drawOrder")) {
    for (const Json& k : List(anim, "drawOrder")) {
      auto offsets = k.is_object() ? k.find("offsets") : k.end();
      // Missing or refused offsets still make a key, with an empty order, which stands for the
      // setup order.
      std::vector<int> order = !k.is_object() || offsets == k.end() ? std::vector<int>{} : OrderFromOffsets(r, *offsets, a.name);
      a.drawOrder.push_back({Num(k, "time", 0), std::move(order)});
    }
    SortByTime(a.drawOrder);
  }
  if (anim.is_object() && anim.contains("events")) {
    for (const Json& k : List(anim, "events")) {
      std::string name = Str(k, "name");
      const EventData* ev = r.data.FindEvent(name);
      if (!ev) {
        r.Warn("animation \"" + a.name + "\" fires an undefined event \"" + name + "\"");
        continue;
      }
      int index = static_cast<int>(ev - r.data.events.data());
      // Values the key leaves out come from the event's definition: with int 5 there and none
      // here, the key holds 5.
      a.events.push_back({Num(k, "time", 0), index, Int(k, "int", ev->intValue), Num(k, "float", ev->floatValue),
                          Str(k, "string", ev->stringValue)});
    }
    SortByTime(a.events);
  }
}

float LastKeyTime(const Animation& a) {
  float t = 0;
  for (auto& tl : a.bones) if (!tl.keys.empty()) t = std::max(t, tl.keys.back().time);
  for (auto& tl : a.attachments) if (!tl.keys.empty()) t = std::max(t, tl.keys.back().time);
  for (auto& tl : a.colors) if (!tl.keys.empty()) t = std::max(t, tl.keys.back().time);
  if (!a.drawOrder.empty()) t = std::max(t, a.drawOrder.back().time);
  if (!a.events.empty()) t = std::max(t, a.events.back().time);
  return t;
}

void ReadAnimations(const Reader& r, const Json& doc) {
  for (auto& [name, anim] : Members(doc, "animations").items()) {
    auto a = std::make_unique<Animation>();
    a->name = name;
    ReadBoneTimelines(r, anim, *a);
    ReadSlotTimelines(r, anim, *a);
    ReadDrawOrderAndEvents(r, anim, *a);
    // Must follow the readers above, whose keys give the fallback. A stated duration wins even
    // when shorter than the last key, and a negative one becomes 0. With a last key at 2 and no
    // duration, the animation lasts 2.
    a->duration = std::max(0.0f, Num(anim, "duration", LastKeyTime(*a)));
    r.data.animations.push_back(std::move(a));
  }
}

}  // namespace

std::shared_ptr<SkeletonData> ReadSkeletonJson(std::string_view text, const std::string& where) {
  std::string why = "not an object";
  std::optional<Json> parsed = ParseJsonText(text, &why);
  if (!parsed || !parsed->is_object()) {
    LogError("SKELETON: not a JSON object: " + where + " (" + why + ")");
    return nullptr;
  }
  const Json& doc = *parsed;
  auto data = std::make_shared<SkeletonData>();
  Reader r{*data, where};
  try {
    const Json& head = Members(doc, "skeleton");
    data->name = Str(head, "name", where);
    data->imagesPath = Str(head, "images");
    if (!ReadBones(r, doc) || !ReadSlots(r, doc)) return nullptr;
    ReadSkins(r, doc);
    ReadEvents(r, doc);
    ReadAnimations(r, doc);
  } catch (const std::exception& e) {
    LogError("SKELETON: malformed skeleton data in " + where + ": " + e.what());
    return nullptr;
  }
  return data;
}

}  // namespace engine::skeleton
