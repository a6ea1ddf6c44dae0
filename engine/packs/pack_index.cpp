#include "engine/packs/pack_index.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"

namespace engine {

bool PackIndex::IsPackName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::optional<PackIndex> PackIndex::Parse(const std::string& text, std::string* error) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("files") || !j["files"].is_array()) {
    *error = "the pack index is not {\"files\": [...]}";
    return std::nullopt;
  }
  PackIndex index;
  bool hasManifest = false;
  for (const auto& f : j["files"]) {
    if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("size") ||
        !f["size"].is_number_integer() || f["size"].get<int64_t>() < 0) {
      *error = "a pack index entry needs a path and a size";
      return std::nullopt;
    }
    File file{f["path"].get<std::string>(), f["size"].get<int64_t>()};
    if (file.path.empty() || file.path.front() == '/' || !ResourceStore::IsSafePath(file.path)) {
      *error = "a pack index path leaves the pack: \"" + file.path + "\"";
      return std::nullopt;
    }
    hasManifest = hasManifest || file.path == "manifest.json";
    index.totalBytes += file.size;
    index.files.push_back(std::move(file));
  }
  if (!hasManifest) {
    *error = "the pack index lists no manifest.json";
    return std::nullopt;
  }
  return index;
}

}  // namespace engine
