/*
 * Turns a parsed description into one skeleton document and a map of picture recipes, then writes
 * both to disk as JSON. Generate builds a shared context and runs the readers in a fixed order:
 * bones, slots, skins, animations. Each later reader looks names up in what the earlier ones
 * recorded, so the order can't change. Faults are collected in the output's error list and reading
 * goes on, so one run can report several. A single error empties the generated documents, and
 * WriteOutput refuses such a result before it touches the disk.
 */
#include "skeleton_generator.h"

#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace skelgen {
namespace {

using Json = nlohmann::json;
// Pictures are sized in pixels and skeleton regions in units, so a slot of 1 x 0.5 units gets a
// recipe of 100 x 50.
constexpr double kPixelsPerUnit = 100.0;

// A slot's geometry and attachment names, kept after ReadSlots so that ReadSkins can repeat the
// same regions with another colour and path.
struct SlotInfo {
  std::string name;
  std::vector<std::string> attachments;
  double width = 1, height = 1, x = 0, y = 0, rotation = 0;
  std::string shape = "rounded";
};

// State shared by the readers during one Generate call. Both references must outlive it; writes
// through `out` land directly in the result that Generate returns.
struct Ctx {
  const Json& d;
  Output& out;
  std::string images;
  std::set<std::string> bones;
  std::vector<SlotInfo> slots;
  std::set<std::string> events;
  bool labels = true;
  void Fail(const std::string& what) { out.errors.push_back(what); }
  // Every name that becomes part of a file path stays inside the resource folder.
  void CheckPath(const std::string& path) {
    if (!engine::ResourceStore::IsSafePath(path)) Fail("unsafe resource path \"" + path + "\"");
  }
};

// A missing key and a value of the wrong type both give the default, with no error recorded.
double Num(const Json& j, const char* key, double def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : def;
}

std::string Str(const Json& j, const char* key, const std::string& def = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// Adding 0.5 before the cast rounds a positive size to the nearest pixel: 0.126 units is 12.6,
// then 13.1, which is cut to 13.
Json Recipe(const SlotInfo& s, const std::string& color, const std::string& label) {
  Json r = {{"shape", s.shape},
            {"size", {static_cast<int>(s.width * kPixelsPerUnit + 0.5), static_cast<int>(s.height * kPixelsPerUnit + 0.5)}},
            {"fill", color},
            {"outline", "#00000080"},
            {"outlineWidth", 2}};
  // An empty label leaves the key out; this is how "labels": false reaches the recipe.
  if (!label.empty()) r["label"] = label;
  return r;
}

// The path here is relative to the images folder, while the recipe keys carry that folder in
// front.
Json Region(const SlotInfo& s, const std::string& path) {
  return {{"path", path}, {"x", s.x}, {"y", s.y}, {"rotation", s.rotation}, {"width", s.width}, {"height", s.height}};
}

// Brings both spellings of a bone to one object form. A null result means the entry was rejected
// and its error is already recorded.
Json ParseBone(Ctx& c, const Json& b) {
  if (b.is_object()) return {{"name", Str(b, "name")}, {"parent", Str(b, "parent")}, {"x", Num(b, "x", 0)},
                             {"y", Num(b, "y", 0)}, {"rotation", Num(b, "rotation", 0)}};
  if (!b.is_string()) {
    c.Fail("a bone must be a string or an object: " + b.dump());
    return {};
  }
  std::istringstream in(b.get<std::string>());
  std::string name, parent;
  // Extraction stops at the first missing field and leaves the rest at these defaults: "root" has
  // no parent and sits at 0, 0, and "hip root 0 1" has rotation 0.
  double x = 0, y = 0, rot = 0;
  in >> name >> parent >> x >> y >> rot;
  return {{"name", name}, {"parent", parent}, {"x", x}, {"y", y}, {"rotation", rot}};
}

void ReadBones(Ctx& c) {
  Json& bones = c.out.skeleton["bones"] = Json::array();
  for (const Json& entry : c.d.value("bones", Json::array())) {
    Json b = ParseBone(c, entry);
    if (b.empty()) continue;
    std::string name = b["name"], parent = b["parent"];
    // The name is inserted only after this check, so a parent must be listed before its children
    // and a bone can't be its own parent.
    if (!parent.empty() && !c.bones.count(parent)) c.Fail("bone \"" + name + "\" has an unknown parent \"" + parent + "\"");
    if (parent.empty() && !c.bones.empty()) c.Fail("bone \"" + name + "\" has no parent; only the first bone is a root");
    // The root is written without a "parent" key rather than with an empty one.
    if (parent.empty()) b.erase("parent");
    c.bones.insert(name);
    bones.push_back(b);
  }
  if (c.bones.empty()) c.Fail("no bones");
}

void ReadSlots(Ctx& c) {
  Json& slots = c.out.skeleton["slots"] = Json::array();
  // Adding "skins" leaves the `slots` reference valid, because the JSON object is a std::map by
  // default and its nodes don't move.
  Json& def = c.out.skeleton["skins"]["default"] = Json::object();
  for (const Json& s : c.d.value("slots", Json::array())) {
    SlotInfo info;
    info.name = Str(s, "name");
    std::string bone = Str(s, "bone", "root");
    if (!c.bones.count(bone)) c.Fail("slot \"" + info.name + "\" is on an unknown bone \"" + bone + "\"");
    Json size = s.value("size", Json::array({1, 1}));
    // The type tests come first so that the comparisons see only numbers. A rejected size leaves 1
    // x 1 in place, and reading continues to find further faults.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() || size[0] <= 0 || size[1] <= 0)
      c.Fail("slot \"" + info.name + "\" needs a positive size [w, h]");
    else
      info.width = size[0], info.height = size[1];
    Json at = s.value("at", Json::array({0, 0}));
    if (at.is_array() && at.size() == 2) info.x = at[0], info.y = at[1];
    info.rotation = Num(s, "rotation", 0);
    info.shape = Str(s, "shape", "rounded");
    // The slot's own name goes in first, so even a slot without an "attachments" list has one
    // picture.
    info.attachments.push_back(info.name);
    for (const Json& a : s.value("attachments", Json::array()))
      if (a.is_string()) info.attachments.push_back(a.get<std::string>());
    std::string color = Str(s, "color", "#c8c8c8");
    for (const std::string& a : info.attachments) {
      c.CheckPath(c.images + "/" + a);
      def[info.name][a] = Region(info, a);
      c.out.recipes[c.images + "/" + a] = Recipe(info, color, c.labels ? a : "");
    }
    // "show" is copied as given: an empty string stays empty and is not replaced by the slot's
    // name.
    slots.push_back({{"name", info.name}, {"bone", bone}, {"attachment", Str(s, "show", info.name)}});
    // The move must come last, since the lines above still read `info`.
    c.slots.push_back(std::move(info));
  }
}

void ReadSkins(Ctx& c) {
  // The named copy keeps the object alive for the loop; items() only refers to it and would dangle
  // on a temporary.
  const Json skins = c.d.value("skins", Json::object());
  for (auto& [skin, entries] : skins.items()) {
    Json& out = c.out.skeleton["skins"][skin] = Json::object();
    if (!entries.is_object()) {
      c.Fail("skin \"" + skin + "\" must map slots to colours");
      continue;
    }
    for (auto& [slotName, look] : entries.items()) {
      auto it = std::find_if(c.slots.begin(), c.slots.end(), [&](const SlotInfo& s) { return s.name == slotName; });
      if (it == c.slots.end()) {
        c.Fail("skin \"" + skin + "\" names an unknown slot \"" + slotName + "\"");
        continue;
      }
      std::string color = look.is_string() ? look.get<std::string>() : Str(look, "color", "#c8c8c8");
      // The attachment names match the default skin's, and only the path gains the skin's folder.
      // With skin "black" and attachment "tail", the name stays "tail" and the path becomes
      // "black/tail".
      for (const std::string& a : it->attachments) {
        c.CheckPath(c.images + "/" + skin + "/" + a);
        out[slotName][a] = Region(*it, skin + "/" + a);
        c.out.recipes[c.images + "/" + skin + "/" + a] = Recipe(*it, color, c.labels ? a : "");
      }
    }
  }
}

// Keys of one motion over a duration, as a bone timeline entry.
void AddMotion(Ctx& c, const std::string& anim, const Json& m, double d, Json& bones) {
  // A plain string means that kind with default amounts on the bone "root", so it is an error if
  // no bone has that name.
  std::string kind = m.is_string() ? m.get<std::string>() : Str(m, "kind", "still");
  std::string bone = m.is_object() ? Str(m, "bone", "root") : "root";
  if (!c.bones.count(bone)) {
    c.Fail("animation \"" + anim + "\" moves an unknown bone \"" + bone + "\"");
    return;
  }
  if (kind == "sway") {
    double a = m.is_object() ? Num(m, "amount", 5) : 5;
    // Sway, bob and the two scaling kinds fill separate timelines, so a bone can sway and bob at
    // once. A second motion on the same timeline replaces the first. With d = 2 and a = 5 the
    // angles are 0, 5, 0, -5, 0 at 0, 0.5, 1, 1.5 and 2, ending where they began.
    bones[bone]["rotate"] = {{{"time", 0}, {"angle", 0}}, {{"time", d / 4}, {"angle", a}}, {{"time", d / 2}, {"angle", 0}},
                             {{"time", 3 * d / 4}, {"angle", -a}}, {{"time", d}, {"angle", 0}}};
  } else if (kind == "bob") {
    double a = m.is_object() ? Num(m, "amount", 0.1) : 0.1;
    bones[bone]["translate"] = {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", d / 2}, {"x", 0}, {"y", a}},
                                {{"time", d}, {"x", 0}, {"y", 0}}};
  } else if (kind == "pulse") {
    double a = m.is_object() ? Num(m, "amount", 0.1) : 0.1;
    bones[bone]["scale"] = {{{"time", 0}, {"x", 1}, {"y", 1}}, {{"time", d / 2}, {"x", 1 + a}, {"y", 1 + a}},
                            {{"time", d}, {"x", 1}, {"y", 1}}};
  } else if (kind == "scale") {
    double from = m.is_object() ? Num(m, "from", 0) : 0, to = m.is_object() ? Num(m, "to", 1) : 1;
    bones[bone]["scale"] = {{{"time", 0}, {"x", from}, {"y", from}}, {{"time", d}, {"x", to}, {"y", to}}};
  } else if (kind != "still") {
    c.Fail("animation \"" + anim + "\" has an unknown motion \"" + kind + "\"");
  }
}

void ReadAnimations(Ctx& c) {
  Json& anims = c.out.skeleton["animations"] = Json::object();
  const Json animations = c.d.value("animations", Json::object());
  for (auto& [name, a] : animations.items()) {
    double d = Num(a, "duration", 1.0);
    if (d <= 0) c.Fail("animation \"" + name + "\" needs a positive duration");
    Json anim = {{"duration", d}};
    Json bones = Json::object();
    // "motion" is applied before the "motions" list, so a list entry for the same bone and
    // timeline wins.
    if (a.contains("motion")) AddMotion(c, name, a["motion"], d, bones);
    for (const Json& m : a.value("motions", Json::array())) AddMotion(c, name, m, d, bones);
    // An animation whose motions are all "still" has no "bones" key.
    if (!bones.empty()) anim["bones"] = bones;
    Json events = Json::array();
    for (const Json& e : a.value("events", Json::array())) {
      std::string ev = Str(e, "name");
      if (ev.empty()) continue;
      // Names gather in a set across all animations, so an event used several times is defined
      // once below.
      c.events.insert(ev);
      Json key = {{"time", Num(e, "time", 0)}, {"name", ev}};
      // Payload values are copied with their JSON type, and absent ones stay absent.
      for (const char* k : {"int", "float", "string"})
        if (e.contains(k)) key[k] = e[k];
      events.push_back(key);
    }
    if (!events.empty()) anim["events"] = events;
    anims[name] = anim;
  }
  Json& defs = c.out.skeleton["events"] = Json::object();
  for (const std::string& ev : c.events) defs[ev] = Json::object();
}

}  // namespace

Output Generate(const Json& description) {
  Output out;
  if (!description.is_object()) {
    out.errors.push_back("the description is not a JSON object");
    return out;
  }
  std::string name = Str(description, "name");
  if (name.empty()) out.errors.push_back("the description needs a \"name\" (resource path)");
  // Positional initialisation follows the field order of Ctx; `labels` is left at its default and
  // set on the next line.
  Ctx c{description, out, Str(description, "images", name + "_images"), {}, {}, {}};
  c.labels = description.value("labels", true);
  out.dataPath = name + "_SkeletonData";
  c.CheckPath(out.dataPath);
  out.skeleton["skeleton"] = {{"name", name}, {"images", c.images}};
  ReadBones(c);
  ReadSlots(c);
  ReadSkins(c);
  ReadAnimations(c);
  // Only the documents are dropped. The errors stay for the caller, and ok() stays false.
  if (!out.ok()) {
    out.skeleton = Json();
    out.recipes.clear();
  }
  return out;
}

bool WriteOutput(const Output& out, const std::string& resourcesRoot, std::string& error) {
  namespace fs = std::filesystem;
  auto write = [&](const std::string& rel, const Json& doc) {
    // Joining an absolute `rel` would discard the root altogether, which is one reason the paths
    // are checked during generation.
    fs::path file = fs::path(resourcesRoot) / rel;
    std::error_code ec;
    // The error code is not examined here: if the folder can't be made, opening the file fails and
    // the stream test below reports it.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << doc.dump(1) << "\n";
    if (!f) {
      error = "cannot write " + file.string();
      return false;
    }
    return true;
  };
  if (!out.ok()) {
    error = "nothing to write: the description has faults";
    return false;
  }
  // The first failure ends the run with `error` set, and files written before it stay on disk.
  if (!write(out.dataPath + ".json", out.skeleton)) return false;
  for (const auto& [path, recipe] : out.recipes)
    if (!write(path + ".sprite.json", recipe)) return false;
  return true;
}

}  // namespace skelgen
