// Resources: assets by path from assets/Resources ("Prefabs/Character",
// "PopupResources/Sound/DefaultButton"), without extension, as a 2D engine does.
//
// Each asset kind registers a loader with the file endings it reads, in order of
// preference (a real PNG wins over a recipe). Loaded assets are cached per kind and
// path. A path with "..", a leading "/" or a backslash is refused with a log line.
// A kind may register a fallback that serves a path no file answers (system fonts,
// a visible placeholder sprite, a silent clip); the fallback logs what it stands in
// for. With no file and no fallback, a warning once per path and null.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class GameObject;

class ResourceStore {
 public:
  using LoadFn = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& resourcePath)>;
  using FallbackFn = std::function<std::shared_ptr<Asset>(const std::string& resourcePath)>;

  explicit ResourceStore(std::string root);

  void RegisterLoader(std::type_index type, std::vector<std::string> endings, LoadFn load, FallbackFn fallback = {});
  template <class T>
  void RegisterLoader(std::vector<std::string> endings, LoadFn load, FallbackFn fallback = {}) {
    RegisterLoader(typeid(T), std::move(endings), std::move(load), std::move(fallback));
  }

  std::shared_ptr<Asset> Load(std::type_index type, std::string_view path);
  template <class T> std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(typeid(T), path));
  }
  // Loads a file of the given kind from anywhere (asset packs use this), picking the
  // loader by the file's ending; not cached. Null with a log line when no loader fits.
  std::shared_ptr<Asset> LoadFromFile(std::type_index type, const std::string& file, const std::string& name);
  // All assets of a kind directly in a folder, sorted by name.
  std::vector<std::shared_ptr<Asset>> LoadAll(std::type_index type, std::string_view folder);
  // Resolves a resource path to an existing file with one of the kind's endings.
  std::string FindFile(std::type_index type, std::string_view path) const;
  void Put(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset);
  void ClearCache() { cache_.clear(); }
  const std::string& root() const { return root_; }

  // True when a resource path is safe: relative, no "..", no backslash, no NUL.
  static bool IsSafePath(std::string_view path);

 private:
  struct Loader { std::vector<std::string> endings; LoadFn load; FallbackFn fallback; };
  std::string root_;
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

// Static facade over the current engine.
namespace Resources {
template <class T> std::shared_ptr<T> Load(std::string_view path);
// A template ("prefab") by path: a hidden hierarchy to Instantiate from.
GameObject* LoadTemplate(std::string_view path);
}  // namespace Resources

}  // namespace engine
