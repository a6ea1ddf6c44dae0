/*
 * Turns the server's JSON reply into a checked file list and a byte total, which PackDownload uses
 * for its paths, limits and progress. Entries are checked one by one and the first bad one rejects
 * the whole index, so a caller never gets a partial list.
 */
#include "engine/packs/pack_index.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/json_text.h"

#include "engine/core/resources.h"

namespace engine {

// An empty name or one over 64 characters is refused. Dots and slashes are not in the set, so an
// accepted name stays a single path component.
bool PackIndex::IsPackName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::optional<PackIndex> PackIndex::Parse(const std::string& text, std::string* error, int64_t maxFileBytes) {
  data::Result<nlohmann::json> j = data::ParseJson(text);
  if (!j || !j->is_object() || !j->contains("files") || !(*j)["files"].is_array()) {
    *error = "the pack index is not {\"files\": [...]}" + (j ? std::string() : " (" + j.error() + ")");
    return std::nullopt;
  }
  PackIndex index;
  bool hasManifest = false;
  for (const auto& f : (*j)["files"]) {
    // The unsigned test comes before the conversion to int64_t, because a value such as 2^63 would
    // not fit.
    if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("size") ||
        !f["size"].is_number_integer() ||
        (f["size"].is_number_unsigned() && f["size"].get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) ||
        f["size"].get<int64_t>() < 0) {
      *error = "a pack index entry needs a path and a size";
      return std::nullopt;
    }
    File file{f["path"].get<std::string>(), f["size"].get<int64_t>()};
    // Each size is bounded, so their sum cannot overflow before it is checked.
    if (file.size > maxFileBytes || index.totalBytes > kMaxPackBytes - file.size) {
      *error = "a pack index entry is larger than allowed: \"" + file.path + "\" of " + std::to_string(file.size) +
               " bytes";
      return std::nullopt;
    }
    // A leading slash is refused because joining an absolute path with fs::path would discard the
    // pack folder.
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
