#include "engine/storage/safe_join.h"

#include <filesystem>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::optional<std::string> Refuse(std::string_view relative, const char* why) {
  LogWarning("STORAGE: refused path \"" + std::string(relative) + "\": " + why);
  return std::nullopt;
}

bool Inside(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q)
    if (q == p.end() || *r != *q) return false;
  return true;
}

// The folder as a canonical path when it exists (so a folder reached through a link
// still compares), else as it is written, made absolute and normal.
fs::path CanonicalRoot(std::string_view folder) {
  std::error_code ec;
  fs::path root = fs::canonical(fs::path(folder), ec);
  if (ec) root = fs::absolute(fs::path(folder), ec).lexically_normal();
  if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();  // drop a trailing "/"
  return root;
}

}  // namespace

std::optional<std::string> SafeJoin(std::string_view folder, std::string_view relative) {
  if (folder.empty()) return Refuse(relative, "no folder to join it to");
  if (relative.find('\0') != std::string_view::npos) return Refuse(relative, "it holds a NUL");
  if (relative.find('\\') != std::string_view::npos) return Refuse(relative, "it holds a backslash");
  fs::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name()) return Refuse(relative, "it is absolute");
  for (const fs::path& part : rel)
    if (part == "..") return Refuse(relative, "it climbs out with \"..\"");

  const fs::path root = CanonicalRoot(folder);
  fs::path joined = root;
  // Follow every link on the way: each must resolve, and to a place inside the folder.
  for (const fs::path& part : rel) {
    if (part.empty() || part == ".") continue;
    joined /= part;
    std::error_code ec;
    fs::file_status st = fs::symlink_status(joined, ec);
    if (ec || !fs::exists(st)) {
      if (ec && ec != std::errc::no_such_file_or_directory) return Refuse(relative, "it cannot be checked");
      continue;
    }
    if (!fs::is_symlink(st)) continue;
    fs::path target = fs::canonical(joined, ec);
    if (ec) return Refuse(relative, "a link on the way points nowhere");
    if (!Inside(root, target)) return Refuse(relative, "a link on the way points outside the folder");
  }
  return joined.string();
}

}  // namespace engine
