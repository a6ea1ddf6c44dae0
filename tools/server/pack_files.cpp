/*
 * Turns a pack name and a relative path into a file on disk, and lists a pack's files as JSON. A
 * name must pass IsPackName and exist as a folder; a path is then checked as text, and once more
 * after links are resolved. Index puts what it finds through FilePath, so the list and the lookup
 * follow the same rules. Nothing is cached: each call reads the disk again.
 */
#include "tools/server/pack_files.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace qvtools {
namespace {

// True when `inner` (already canonical) lies inside the canonical folder `outer`.
bool Inside(const fs::path& outer, const fs::path& inner) {
  // Compares whole path parts, not characters: with outer /r/english, /r/english2/a differs at
  // english2 and is outside. The folder itself does not count as inside, because no part of it is
  // left over.
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() && i != inner.end();
}

}  // namespace

bool PackFiles::IsPackName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool PackFiles::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  // The <= gives a trailing slash one more pass: for "a/" start becomes 2, the size, and the empty
  // last part is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> PackFiles::PackFolder(const std::string& name) const {
  // With an empty root the join below would give a path relative to the working directory.
  if (root_.empty() || !IsPackName(name)) return std::nullopt;
  std::error_code ec;
  fs::path folder = fs::path(root_) / name;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  return folder.string();
}

std::optional<std::string> PackFiles::Index(const std::string& name) const {
  auto folder = PackFolder(name);
  if (!folder) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::canonical(*folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::pair<std::string, uintmax_t>> files;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // fs::relative resolves links, so a link out of the pack yields a path beginning with "..",
    // which FilePath refuses.
    std::string rel = fs::relative(it->path(), base, ec).generic_string();
    if (ec || !FilePath(name, rel)) continue;
    files.emplace_back(rel, it->file_size(ec));
  }
  // Directory iteration has no fixed order; sorting by path keeps the reply stable.
  std::sort(files.begin(), files.end());
  nlohmann::json j = {{"name", name}, {"files", nlohmann::json::array()}};
  for (auto& [path, size] : files) j["files"].push_back({{"path", path}, {"size", size}});
  return j.dump();
}

std::optional<std::string> PackFiles::FilePath(const std::string& name, const std::string& path) const {
  auto folder = PackFolder(name);
  if (!folder || !IsSafeRelativePath(path)) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::canonical(*folder, ec);
  if (ec) return std::nullopt;
  // canonical also fails for a path that does not exist, so a missing file ends in the same empty
  // result as a refused one.
  fs::path full = fs::canonical(base / path, ec);
  if (ec || !Inside(base, full) || !fs::is_regular_file(full, ec)) return std::nullopt;
  return full.string();
}

}  // namespace qvtools
