// AssetPack: a folder of named assets described by its "manifest.json":
//
//   {"name": "english",
//    "assets": [{"name": "tavoli_text", "kind": "text",    "file": "tavoli_text.xml"},
//               {"name": "btn_play",    "kind": "texture", "file": "textures/btn_play.png"},
//               {"name": "hello",       "kind": "clip",    "file": "sounds/hello.wav"}]}
//
// Kinds: "text", "texture", "sprite", "clip", "font"; one name may exist once per
// kind. Files load through ResourceStore::LoadFromFile, so whatever loaders the
// render, audio and text parts registered (PNG or recipe, WAV, Ogg or recipe, ...)
// serve packs as well; each asset is loaded once and kept until Close().
//
// Only what the manifest lists is reachable: a name is looked up in the manifest,
// never turned into a path, and a manifest entry whose file would lie outside the
// pack's folder (by "..", an absolute path or a symbolic link) is dropped with a
// log line when the pack opens. A missing asset is null, without a log line.
// Main thread only (loading goes through the current engine).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

enum class PackAssetKind { Text, Texture, Sprite, Clip, Font };
const char* PackAssetKindName(PackAssetKind kind);

class AssetPack {
 public:
  // Opens the pack in `folder`; null with a "PACKS:" log line when the folder or its
  // manifest is missing or malformed.
  static std::shared_ptr<AssetPack> Open(const std::string& folder);

  const std::string& name() const { return name_; }
  const std::string& folder() const { return folder_; }
  bool IsOpen() const { return open_; }
  // Drops the loaded assets; later lookups give null. Assets already handed out stay valid.
  void Close();

  bool Contains(PackAssetKind kind, std::string_view name) const;
  // The names of one kind, sorted.
  std::vector<std::string> Names(PackAssetKind kind) const;
  // The asset loaded as `type` (the asset class a part registered a loader for).
  std::shared_ptr<Asset> Load(PackAssetKind kind, std::string_view name, std::type_index type);
  template <class T> std::shared_ptr<T> Load(PackAssetKind kind, std::string_view name) {
    return std::dynamic_pointer_cast<T>(Load(kind, name, typeid(T)));
  }
  std::shared_ptr<TextAsset> LoadText(std::string_view name) { return Load<TextAsset>(PackAssetKind::Text, name); }

 private:
  using Key = std::pair<PackAssetKind, std::string>;
  bool ReadManifest(const std::string& text);
  bool AddEntry(const std::string& kind, const std::string& name, const std::string& file);

  std::string folder_;
  std::string name_;
  bool open_ = false;
  std::map<Key, std::string, std::less<>> files_;  // full paths
  std::map<std::pair<Key, std::type_index>, std::shared_ptr<Asset>> loaded_;
};

}  // namespace engine
