// WebTextureCache: images from the web (app icons, banners) kept for the whole run
// in memory and across runs as files in the persistent folder.
//
// A load looks first for the image's file (named by GetImageName), then in the
// memory table, then downloads the image (5 s, one attempt) and keeps it in both.
// A load that downloads first holds a pending entry of its address for one frame
// and skips the download when the image has landed meanwhile; loads of one
// address in the same frame, or while a download is on its way, each download.
// The file name comes from a server-sent
// address, so it is used only when it is one plain file name (not empty, no "/" or
// "\", no ".."); otherwise the image stays in memory only.
//
// Its own singleton, kept across scene loads; reached through Instance(). Loads are
// routines: on this object (GetTexture, GetSprite) or on the caller's (CGetTexture,
// as ServerManager::DownloadTexture runs it). Callbacks run on the main thread in
// the Routines phase, or at once when the answer needs no wait. Callers bind them
// to their owner with engine::BindTo(this, fn) (engine/core/bind_to.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/core.h"

namespace engine {
class Texture2D;
class Sprite;
}  // namespace engine

namespace Pavix::Module::Server {

class WebTextureCache : public engine::Component {
 public:
  using TextureCallback = std::function<void(bool usedCache, std::shared_ptr<engine::Texture2D>)>;
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  static constexpr float TIMEOUT_SECONDS = 5.0f;

  // The registered cache; else the first one in the scene; else a new object
  // "WebTextureCache" with one.
  static WebTextureCache* Instance();

  void Awake() override;
  void OnDestroy() override;

  void GetTexture(const std::string& url, TextureCallback callback);
  engine::Routine CGetTexture(std::string url, TextureCallback callback);
  // A sprite over the whole texture, pivot at the centre, 100 pixels per unit.
  void GetSprite(const std::string& url, SpriteCallback callback);

  // The part of the url after the last "/" before its first ".png", to the end of
  // the url; "" when it has no ".png" or no "/" before it.
  static std::string GetImageName(std::string_view url);
  // True when a name may be a file of the persistent folder: one plain file name.
  static bool IsStorableImageName(std::string_view name);
  // Reads and decodes a PNG or JPEG file into a new RGBA texture; null when it
  // cannot.
  static std::shared_ptr<engine::Texture2D> GetLoadTexture(const std::string& path);

  // Every downloaded image of this run, by url.
  std::unordered_map<std::string, std::shared_ptr<engine::Texture2D>> textureCacheDict;
  // A load's pending entry of its url, for the one frame before it downloads.
  struct PendingLoad {};
  std::unordered_map<std::string, std::shared_ptr<PendingLoad>> requestCacheDict;

 private:
  engine::Routine CGetSprite(std::string url, SpriteCallback callback);
  // One download of a url; `fileName` empty keeps the image in memory only.
  engine::Routine Fetch(std::string url, std::string fileName);
  // Decodes downloaded bytes into the memory table and, under a storable name, a file.
  void Keep(const std::string& url, const std::string& bytes, const std::string& fileName);
  std::shared_ptr<engine::Texture2D> Cached(const std::string& url) const;
  std::shared_ptr<PendingLoad> Pending(const std::string& url) const;

  static inline engine::Ref<WebTextureCache> instance;
};

}  // namespace Pavix::Module::Server
