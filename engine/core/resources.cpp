/*
 * Finds, loads and caches assets by kind and path under a root folder. Load checks the path, then
 * the cache, then tries the kind's loader on the first matching file and its fallback if that
 * gives nothing. LoadAll turns a folder's files into names and sends each through Load, so both
 * share cache entries. LoadFromFile bypasses root, cache and fallback. A loader must be registered
 * for a kind before its files can be read.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

ResourceStore::ResourceStore(std::string root) : root_(std::move(root)) {}

bool ResourceStore::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Compares whole segments between slashes, so "a..b" passes while "a/../b" is refused. The <=
  // lets a trailing slash yield one last empty segment before the loop breaks.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (seg == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

void ResourceStore::RegisterLoader(std::type_index type, std::vector<std::string> endings, LoadFn load, FallbackFn fallback) {
  // Replaces an earlier loader of the same kind; assets already cached stay as they are.
  loaders_[type] = {std::move(endings), std::move(load), std::move(fallback)};
}

std::string ResourceStore::FindFile(std::type_index type, std::string_view path) const {
  auto it = loaders_.find(type);
  if (it == loaders_.end()) return {};
  for (const std::string& ending : it->second.endings) {
    std::string file = root_ + "/" + std::string(path) + ending;
    std::error_code ec;
    // The error_code overload reports a missing file as false without throwing, so the next ending
    // is tried.
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::shared_ptr<Asset> ResourceStore::Load(std::type_index type, std::string_view path) {
  if (!IsSafePath(path)) {
    LogError("CORE: resource path refused: \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto key = std::make_pair(type, std::string(path));
  // Looked up before the loader, so an asset stored with Put is served even for a kind that has no
  // loader.
  if (auto c = cache_.find(key); c != cache_.end()) return c->second;
  auto it = loaders_.find(type);
  if (it == loaders_.end()) {
    LogError("CORE: no loader for the asset kind of \"" + std::string(path) + "\"");
    return nullptr;
  }
  std::shared_ptr<Asset> asset;
  std::string file = FindFile(type, path);
  if (!file.empty()) asset = it->second.load(file, std::string(path));
  // Also reached when a file exists but its loader returned null.
  if (!asset && it->second.fallback) asset = it->second.fallback(std::string(path));
  // A miss is not cached: a later Load searches the disk again, though the warning is not
  // repeated.
  if (!asset) LogWarningOnce("resource:" + std::string(path), "CORE: resource not found: \"" + std::string(path) + "\"");
  if (asset) {
    // A name set by the loader is kept; otherwise "Prefabs/Character" is named "Character".
    if (asset->name().empty()) asset->SetName(fs::path(std::string(path)).filename().string());
    // Fallback results are cached too, so a file added later is not seen until the cache is
    // cleared.
    cache_[key] = asset;
  }
  return asset;
}

std::shared_ptr<Asset> ResourceStore::LoadFromFile(std::type_index type, const std::string& file, const std::string& name) {
  auto it = loaders_.find(type);
  if (it == loaders_.end()) {
    LogError("CORE: no loader for the asset kind of file " + file);
    return nullptr;
  }
  for (const std::string& ending : it->second.endings) {
    if (file.size() >= ending.size() && file.compare(file.size() - ending.size(), ending.size(), ending) == 0) {
      auto asset = it->second.load(file, name);
      // The caller's name wins over one the loader set, unlike in Load.
      if (asset) asset->SetName(name);
      return asset;
    }
  }
  LogError("CORE: no loader reads the file " + file);
  return nullptr;
}

std::vector<std::shared_ptr<Asset>> ResourceStore::LoadAll(std::type_index type, std::string_view folder) {
  std::vector<std::shared_ptr<Asset>> out;
  if (!IsSafePath(folder)) {
    LogError("CORE: resource folder refused: \"" + std::string(folder) + "\"");
    return out;
  }
  auto it = loaders_.find(type);
  if (it == loaders_.end()) return out;
  std::error_code ec;
  std::vector<std::string> names;
  // With ec given, a folder that cannot be opened yields an empty iteration, so the result is
  // empty and nothing is thrown.
  for (auto& entry : fs::directory_iterator(root_ + "/" + std::string(folder), ec)) {
    if (!entry.is_regular_file()) continue;
    std::string fname = entry.path().filename().string();
    for (const std::string& ending : it->second.endings)
      if (fname.size() > ending.size() && fname.ends_with(ending)) {
        names.push_back(fname.substr(0, fname.size() - ending.size()));
        break;
      }
  }
  std::sort(names.begin(), names.end());
  // unique only removes neighbours, so the sort must come first. Two files that differ only in
  // their ending give one name, and Load then picks by the order of endings.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (auto& n : names)
    if (auto a = Load(type, std::string(folder) + "/" + n)) out.push_back(a);
  return out;
}

void ResourceStore::Put(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset) {
  // Overwrites an existing entry; holders of the earlier shared pointer keep their asset.
  cache_[{type, path}] = std::move(asset);
}

}  // namespace engine
