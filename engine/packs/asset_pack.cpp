#include "engine/packs/asset_pack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

const std::pair<const char*, PackAssetKind> kKinds[] = {
    {"text", PackAssetKind::Text},   {"texture", PackAssetKind::Texture}, {"sprite", PackAssetKind::Sprite},
    {"clip", PackAssetKind::Clip},   {"font", PackAssetKind::Font},
};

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

bool AssetPack::ReadManifest(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("assets") || !j["assets"].is_array()) {
    LogError("PACKS: the manifest of " + folder_ + " is not {\"name\": ..., \"assets\": [...]}");
    return false;
  }
  name_ = j.value("name", fs::path(folder_).filename().string());
  for (const auto& a : j["assets"]) {
    if (!a.is_object() || !a.value("name", nlohmann::json()).is_string() ||
        !a.value("kind", nlohmann::json()).is_string() || !a.value("file", nlohmann::json()).is_string()) {
      LogWarning("PACKS: " + name_ + ": a manifest entry needs string name, kind and file: " + a.dump());
      continue;
    }
    AddEntry(a["kind"], a["name"], a["file"]);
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
  fs::path full = fs::weakly_canonical(fs::path(folder_) / file, ec);
  if (name.empty() || !ResourceStore::IsSafePath(file) || ec || !Inside(fs::path(folder_), full)) {
    LogError("PACKS: " + name_ + ": entry refused, its file lies outside the pack: \"" + file + "\"");
    return false;
  }
  if (!fs::is_regular_file(full, ec)) {
    LogWarning("PACKS: " + name_ + ": listed file is missing: " + file);
    return false;
  }
  if (!files_.emplace(Key{kind, name}, full.string()).second) {
    LogWarning("PACKS: " + name_ + ": " + PackAssetKindName(kind) + " \"" + name + "\" is listed twice; the first wins");
    return false;
  }
  return true;
}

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

std::shared_ptr<Asset> AssetPack::Load(PackAssetKind kind, std::string_view name, std::type_index type) {
  if (!open_) return nullptr;
  if (!ResourceStore::IsSafePath(name)) {
    LogWarning("PACKS: " + name_ + ": asset name refused: \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto entry = files_.find(Key{kind, std::string(name)});
  if (entry == files_.end()) return nullptr;
  auto cacheKey = std::make_pair(entry->first, type);
  if (auto it = loaded_.find(cacheKey); it != loaded_.end()) return it->second;
  Engine* engine = Engine::Current();
  if (!engine) {
    LogError("PACKS: no engine to load " + std::string(name) + " with");
    return nullptr;
  }
  auto asset = engine->resources().LoadFromFile(type, entry->second, std::string(name));
  if (!asset) {
    LogWarningOnce("packs.load." + entry->second, "PACKS: " + name_ + ": could not load " + entry->second);
    return nullptr;
  }
  loaded_[cacheKey] = asset;
  return asset;
}

}  // namespace engine
