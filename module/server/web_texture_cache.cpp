#include "module/server/web_texture_cache.h"

#include "engine/net/http_client.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/storage/folder.h"

namespace Pavix::Module::Server {
namespace {

std::shared_ptr<engine::Texture2D> DecodeTexture(const std::string& bytes) {
  auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
  if (!texture->LoadImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return nullptr;
  return texture;
}

void Report(const WebTextureCache::TextureCallback& callback, bool usedCache,
            std::shared_ptr<engine::Texture2D> texture) {
  if (callback) callback(usedCache, std::move(texture));
}

// Removes a load's pending entry after its frame of waiting, also when its routine
// is stopped with its host, unless another load has put its own in since.
struct PendingScope {
  engine::Ref<WebTextureCache> cache;
  std::string url;
  std::shared_ptr<WebTextureCache::PendingLoad> pending;  // null: the load found one
  ~PendingScope() {
    WebTextureCache* c = cache.Get();
    if (!c || !pending) return;
    auto it = c->requestCacheDict.find(url);
    if (it != c->requestCacheDict.end() && it->second == pending) c->requestCacheDict.erase(it);
  }
};

}  // namespace

WebTextureCache* WebTextureCache::Instance() {
  if (WebTextureCache* registered = instance.Get()) return registered;
  if (auto* found = engine::FindObjectOfType<WebTextureCache>()) {
    instance = engine::Ref<WebTextureCache>(found);
    return found;
  }
  engine::GameObject* go = engine::GameObject::Create("WebTextureCache");
  return go->AddComponent<WebTextureCache>();
}

void WebTextureCache::Awake() {
  if (!instance.Get()) instance = engine::Ref<WebTextureCache>(this);
  engine::DontDestroyOnLoad(gameObject());
}

void WebTextureCache::OnDestroy() {
  if (instance.handle() == handle()) instance.Reset();
}

void WebTextureCache::GetTexture(const std::string& url, TextureCallback callback) {
  StartCoroutine(CGetTexture(url, std::move(callback)));
}

void WebTextureCache::GetSprite(const std::string& url, SpriteCallback callback) {
  StartCoroutine(CGetSprite(url, std::move(callback)));
}

engine::Routine WebTextureCache::CGetSprite(std::string url, SpriteCallback callback) {
  std::shared_ptr<engine::Texture2D> texture;
  engine::Routine load =
      CGetTexture(url, [&texture](bool, std::shared_ptr<engine::Texture2D> t) { texture = std::move(t); });
  co_await load;
  std::shared_ptr<engine::Sprite> sprite;
  if (texture) {
    engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
  }
  if (callback) callback(std::move(sprite));
}

engine::Routine WebTextureCache::CGetTexture(std::string url, TextureCallback callback) {
  // The routine may run on another component's object: after each wait the cache
  // is reached through `self` only. Awaited objects are named locals: GCC 12 may
  // destroy a temporary awaitable twice across a suspension.
  engine::Ref<WebTextureCache> self(this);
  std::string fileName = GetImageName(url);
  bool storable = IsStorableImageName(fileName);
  engine::Folder folder = engine::Folder::Persistent();

  // 1. The file of an earlier run (decoded anew on every load).
  std::optional<std::string> filePath = storable ? folder.Path(fileName) : std::nullopt;
  if (filePath && folder.Exists(fileName)) {
    if (auto texture = GetLoadTexture(*filePath)) {
      Report(callback, true, std::move(texture));
      co_return;
    }
    engine::LogWarning("SERVER: the cached image " + fileName + " does not decode; loading it again");
  }
  // 2. Memory.
  if (url.empty() || Cached(url)) {
    Report(callback, true, Cached(url));
    co_return;
  }
  // 3. A pending entry for one frame (the first load of the frame puts it), then
  // a download unless an earlier one has landed meanwhile. Loads that overlap
  // each download: the entry lives one frame, not for the download.
  {
    std::shared_ptr<PendingLoad> mine;
    if (!Pending(url)) requestCacheDict[url] = mine = std::make_shared<PendingLoad>();
    PendingScope scope{self, url, mine};
    engine::NextFrame frame;
    co_await frame;
  }
  if (self && !self->Cached(url)) {
    engine::Routine download = self->Fetch(url, storable ? fileName : std::string());
    co_await download;
  }
  Report(callback, false, self ? self->Cached(url) : nullptr);
}

engine::Routine WebTextureCache::Fetch(std::string url, std::string fileName) {
  engine::Ref<WebTextureCache> self(this);
  auto* client = engine::Engine::Current()->TryGet<engine::HttpClient>();
  engine::HttpOptions options;
  options.timeoutSeconds = TIMEOUT_SECONDS;
  std::shared_ptr<engine::HttpRequest> request = client ? client->GetImage(url, options) : nullptr;
  engine::WaitFor received(request);
  co_await received;
  if (!request || !request->succeeded()) {
    engine::LogError(url + " : " + (request ? request->error() : std::string("no HTTP client is installed")));
  } else if (self) {
    self->Keep(url, request->body(), fileName);
  }
}

void WebTextureCache::Keep(const std::string& url, const std::string& bytes, const std::string& fileName) {
  std::shared_ptr<engine::Texture2D> texture = DecodeTexture(bytes);
  if (!texture) {
    engine::LogError(url + " : the image does not decode");
    return;
  }
  textureCacheDict[url] = texture;
  if (fileName.empty()) {
    engine::Log("SERVER: the image of " + url + " has no file name that can be stored; kept in memory only");
    return;
  }
  engine::Folder::Persistent().Write(fileName, bytes);  // a failure is logged; memory still serves it
}

std::shared_ptr<WebTextureCache::PendingLoad> WebTextureCache::Pending(const std::string& url) const {
  auto it = requestCacheDict.find(url);
  return it == requestCacheDict.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Texture2D> WebTextureCache::Cached(const std::string& url) const {
  auto it = textureCacheDict.find(url);
  return it == textureCacheDict.end() ? nullptr : it->second;
}

std::string WebTextureCache::GetImageName(std::string_view url) {
  size_t png = url.find(".png");
  if (png == std::string_view::npos) return {};
  size_t slash = url.rfind('/', png);
  if (slash == std::string_view::npos) return {};
  return std::string(url.substr(slash + 1));
}

bool WebTextureCache::IsStorableImageName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::shared_ptr<engine::Texture2D> WebTextureCache::GetLoadTexture(const std::string& path) {
  std::optional<std::string> bytes = engine::files::Read(path);
  return bytes ? DecodeTexture(*bytes) : nullptr;
}

}  // namespace Pavix::Module::Server
