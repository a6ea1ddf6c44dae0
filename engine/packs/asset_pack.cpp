/*
 * Opens a folder of assets described by a manifest and loads the listed files on request. Open
 * resolves the folder and reads the manifest, and AddEntry checks each entry and records its full
 * path under kind and name. Load then looks up that table, asks the current engine's resource
 * store for the file and caches the result. Close ends all lookups, since each of them first tests
 * whether the pack is open.
 */
#include "engine/packs/asset_pack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/json_fields.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

const std::pair<const char*, PackAssetKind> kKinds[] = {
    {"text", PackAssetKind::Text},   {"texture", PackAssetKind::Texture}, {"sprite", PackAssetKind::Sprite},
    {"clip", PackAssetKind::Clip},   {"font", PackAssetKind::Font},
};

// Leaves *kind untouched when the name is unknown, so callers may read it only after true.
bool KindFromName(const std::string& text, PackAssetKind* kind) {
  for (auto& [name, k] : kKinds) {
    if (text == name) {
      *kind = k;
      return true;
    }
  }
  return false;
}

// True when `inner` lies below `outer`; both canonical.
bool Inside(const fs::path& outer, const fs::path& inner) {
  // Compares whole path parts: /packs/a holds /packs/a/x.png but not /packs/ab/x.png, and not
  // itself, because something must be left of `inner`.
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() && i != inner.end();
}

}  // namespace

const char* PackAssetKindName(PackAssetKind kind) {
  for (auto& [name, k] : kKinds)
    if (k == kind) return name;
  return "";
}

std::shared_ptr<AssetPack> AssetPack::Open(const std::string& folder) {
  std::error_code ec;
  // The canonical form matters later: Inside compares parts literally, so links or ".." left in
  // the base would make it misjudge entries.
  fs::path base = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(base, ec)) {
    LogError("PACKS: no pack folder at " + folder);
    return nullptr;
  }
  std::ifstream in(base / "manifest.json", std::ios::binary);
  if (!in) {
    LogError("PACKS: the pack at " + folder + " has no manifest.json");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto pack = std::make_shared<AssetPack>();
  pack->folder_ = base.string();
  if (!pack->ReadManifest(ss.str())) return nullptr;
  pack->open_ = true;
  return pack;
}

// Fails only when the manifest as a whole has the wrong shape. A bad entry is logged and skipped,
// and an empty list still gives a pack that opens.
bool AssetPack::ReadManifest(const std::string& text) {
  data::Result<nlohmann::json> j = data::ParseJson(text);
  if (!j || !j->is_object() || !j->contains("assets") || !(*j)["assets"].is_array()) {
    LogError("PACKS: the manifest of " + folder_ + " is not {\"name\": ..., \"assets\": [...]}" +
             (j ? std::string() : " (" + j.error() + ")"));
    return false;
  }
  // The folder's last part is the fallback name: /packs/forest gives "forest" when the manifest
  // names none.
  name_ = fs::path(folder_).filename().string();
  name_ = data::JsonFields(*j, "PACKS: the manifest of " + folder_).String("name", name_);
  const nlohmann::json& assets = (*j)["assets"];
  for (size_t i = 0; i < assets.size(); ++i) {
    const nlohmann::json& a = assets[i];
    data::JsonFields entry(a, "PACKS: " + name_ + ": manifest entry " + std::to_string(i));
    std::optional<std::string> name = entry.String("name"), kind = entry.String("kind"), file = entry.String("file");
    if (!a.is_object() || !name || !kind || !file) {
      LogWarning("PACKS: " + name_ + ": manifest entry " + std::to_string(i) +
                 " needs string name, kind and file: " + data::DescribeJson(a));
      continue;
    }
    AddEntry(*kind, *name, *file);
  }
  return true;
}

bool AssetPack::AddEntry(const std::string& kindText, const std::string& name, const std::string& file) {
  PackAssetKind kind;
  if (!KindFromName(kindText, &kind)) {
    LogWarning("PACKS: " + name_ + ": unknown asset kind \"" + kindText + "\" of " + name);
    return false;
  }
  std::error_code ec;
  // Resolves links and ".." but accepts a file that does not exist, so a missing file gets its own
  // message below instead of being refused as outside the pack.
  fs::path full = fs::weakly_canonical(fs::path(folder_) / file, ec);
  // The text check sees only what is written in the manifest; Inside also catches a link within
  // the pack that leads out of it.
  if (name.empty() || !ResourceStore::IsSafePath(file) || ec || !Inside(fs::path(folder_), full)) {
    LogError("PACKS: " + name_ + ": entry refused, its file lies outside the pack: \"" + file + "\"");
    return false;
  }
  if (!fs::is_regular_file(full, ec)) {
    LogWarning("PACKS: " + name_ + ": listed file is missing: " + file);
    return false;
  }
  // emplace does not replace an existing entry. The same name may appear again under another kind,
  // since the kind is part of the key.
  if (!files_.emplace(Key{kind, name}, full.string()).second) {
    LogWarning("PACKS: " + name_ + ": " + PackAssetKindName(kind) + " \"" + name + "\" is listed twice; the first wins");
    return false;
  }
  return true;
}

// Drops only the pack's own references; assets still held elsewhere live on.
void AssetPack::Close() {
  open_ = false;
  loaded_.clear();
}

bool AssetPack::Contains(PackAssetKind kind, std::string_view name) const {
  return open_ && files_.count(Key{kind, std::string(name)}) > 0;
}

std::vector<std::string> AssetPack::Names(PackAssetKind kind) const {
  std::vector<std::string> out;
  if (!open_) return out;
  for (auto& [key, file] : files_)
    if (key.first == kind) out.push_back(key.second);
  return out;
}

// Returns null without a message when the pack is closed or does not list the name; the other
// failures are logged.
std::shared_ptr<Asset> AssetPack::Load(PackAssetKind kind, std::string_view name, std::type_index type) {
  if (!open_) return nullptr;
  if (!ResourceStore::IsSafePath(name)) {
    LogWarning("PACKS: " + name_ + ": asset name refused: \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto entry = files_.find(Key{kind, std::string(name)});
  if (entry == files_.end()) return nullptr;
  // The requested type is part of the key, so one file loaded as two types gives two cache entries
  // and never an asset of the wrong type.
  auto cacheKey = std::make_pair(entry->first, type);
  if (auto it = loaded_.find(cacheKey); it != loaded_.end()) return it->second;
  Engine* engine = Engine::Current();
  if (!engine) {
    LogError("PACKS: no engine to load " + std::string(name) + " with");
    return nullptr;
  }
  auto asset = engine->resources().LoadFromFile(type, entry->second, std::string(name));
  // A failure is not cached, so the next Load tries the file again.
  if (!asset) {
    LogWarningOnce("packs.load." + entry->second, "PACKS: " + name_ + ": could not load " + entry->second);
    return nullptr;
  }
  loaded_[cacheKey] = asset;
  return asset;
}

}  // namespace engine
