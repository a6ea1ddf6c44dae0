// ServerManager: the client of the maker's game server.
//
// Six form POSTs (init, more-app page, review, three advertising logs) to paths
// under the base address (a setting), 5 s each, with JSON replies read into the
// records of init_response.h, more_app_response.h and response_base.h. Every
// request ends in its callback exactly once, on the main thread, with the reply,
// the stored fallback, or none:
//   - a good reply (a JSON object) is handed over; init and more-app replies are
//     then kept as files "server_data_init.json" / "server_data_more_app.json" in
//     the persistent folder;
//   - a failure whose body says "request app is not found" hands over none;
//   - any other failure (no connection, timeout, error status, a body that is not
//     JSON) sets `isUseLocalData` and hands over the cache file, seeded from the
//     resource "server_data_<word>_<korean|english>" when missing (init and
//     more-app only; none for the others).
// The last init and more-app results are kept (`initResponse`, `moreAppResponse`);
// `CurrentTimeMS` is the init reply's server time plus the game time since. The
// forms carry the app's facts as the device part reports them (engine::Application:
// package name, version name, device language) and `VersionCode`, which start-up
// sets before any request.
//
// A persistent singleton: reached through ServerManager::Instance(), kept across
// scene loads. Requests are routines on the manager's object: they advance in the
// Poll and Routines phases; callbacks may start new requests. Images go through
// WebTextureCache (DownloadTexture, DownloadSprite).
//
// Replies and images arrive frames after the call, and the manager outlives the
// scene that asked: callers bind every callback to their owner,
// engine::BindTo(this, fn) (engine/core/bind_to.h); a callback whose owner is
// destroyed by then does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/bind_to.h"
#include "engine/core/core.h"
#include "engine/data/json_record.h"
#include "engine/net/http_form.h"
#include "engine/net/http_request.h"
#include "module/core/singleton.h"
#include "module/server/init_response.h"
#include "module/server/more_app_response.h"
#include "module/server/response_base.h"
#include "module/server/web_texture_cache.h"

namespace Pavix::Module::Server {

template <class T>
using ReplyCallback = std::function<void(std::shared_ptr<const T>)>;

// Settings read by the client, with the game's defaults (the local stand-in).
inline constexpr const char* kServerUrlKey = "server.base_url";
inline constexpr const char* kServerUrlDefault = "http://127.0.0.1:8080";
// The development server; kept as a setting, no request uses it.
inline constexpr const char* kServerDevUrlKey = "server.dev_url";
inline constexpr const char* kServerDevUrlDefault = "http://127.0.0.1:8081";

class ServerManager : public Core::PersistentSingleton<ServerManager> {
 public:
  static constexpr const char* INIT_PATH = "/rpc/mobile/tavoli/main/init/v2/";
  static constexpr const char* MORE_APP_PATH = "/rpc/mobile/tavoli/main/more_app/v2/";
  static constexpr const char* REVIEW_PATH = "/rpc/mobile/tavoli/main/review";
  static constexpr const char* LOG_SHOW_PATH = "/rpc/mobile/advertise/show";
  static constexpr const char* LOG_CLICK_PATH = "/rpc/mobile/advertise/click";
  static constexpr const char* LOG_EVENT_PATH = "/rpc/mobile/advertise/event";
  static constexpr const char* APP_NOT_FOUND = "request app is not found";
  static constexpr float TIMEOUT_SECONDS = 5.0f;

  // The last init result handed to an init caller (also a fallback or none).
  const std::shared_ptr<const InitResponse>& initResponse() const { return initResponse_; }
  const std::shared_ptr<const MoreAppResponse>& moreAppResponse() const { return moreAppResponse_; }

  bool ShowLog() const { return showLog_; }
  void SetShowLog(bool on) { showLog_ = on; }
  int VersionCode() const { return versionCode_; }
  void SetVersionCode(int code) { versionCode_ = code; }

  // Set by the first request that falls back to stored data; never reset.
  bool isUseLocalData = false;

  std::string PackageName() const;
  std::string AppVersion() const;
  // The device language's English name in lower case, as one word ("korean").
  std::string Language() const;
  std::string OS() const { return "android"; }
  std::string SERVER() const;
  // The init reply's server time plus the game time since it arrived, in Unix ms;
  // the device clock while there is no init reply with data.
  int64_t CurrentTimeMS() const;

  void InitRequest(ReplyCallback<InitResponse> callback);
  void MoreAppRequest(int count, std::string lastKey, ReplyCallback<MoreAppResponse> callback);
  void MoreAppRequest(int count, ReplyCallback<MoreAppResponse> callback);  // the first page ("0")
  void ReviewRequest(int rateCount, std::string text, ReplyCallback<ReviewResponse> callback);
  void LogShowRequest(int home, int list, int banner, int popup, std::string popupPackage,
                      ReplyCallback<LogResponse> callback);
  void LogClickRequest(int home, int list, int banner, int popup, std::string clickPackage,
                       ReplyCallback<LogResponse> callback);
  void LogEventRequest(std::string eventName, std::string type, ReplyCallback<LogResponse> callback);

  // An image through the web texture cache; none at once for an empty url.
  void DownloadTexture(std::string url, std::function<void(std::shared_ptr<engine::Texture2D>)> downloadResult);
  // DownloadTexture, then WebTextureCache::GetSprite of the same url.
  void DownloadSprite(std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> downloadResult);

  engine::HttpForm CreateBaseWWWForm() const;
  engine::HttpForm CreateLogBaseWWWForm() const;

  template <class T>
  void RequestToServer(const std::string& url, ReplyCallback<T> callback) {
    RequestToServer<T>(url, CreateBaseWWWForm(), std::move(callback));
  }
  template <class T>
  void RequestToServer(const std::string& url, engine::HttpForm form, ReplyCallback<T> callback) {
    StartCoroutine(CWaitForResponse<T>(url, std::move(form), std::move(callback)));
  }
  template <class T>
  engine::Routine CWaitForResponse(std::string url, engine::HttpForm form, ReplyCallback<T> callback);

  // The fallback lookup: sets isUseLocalData, then the cache file (seeded from the
  // resources) of an init or more-app url; none for other urls.
  template <class T>
  std::shared_ptr<const T> LoadServerData(const std::string& url);
  // Writes a good init or more-app body to its cache file; other urls write nothing.
  void SaveServerData(const std::string& data, const std::string& url);
  // Bytes read as UTF-8 text: a byte that is not UTF-8 becomes U+FFFD.
  static std::string ByteToString(std::string_view bytes);
  // "init" or "more_app" for their paths: the third piece from the end of the url
  // split at "/"; empty for a url of fewer than three pieces.
  static std::string CacheWord(const std::string& url);

 private:
  enum class ReplyKind { Accepted, AppNotFound, Failed };
  struct Reply {
    ReplyKind kind = ReplyKind::Failed;
    std::optional<nlohmann::json> object;
    std::string text;  // the body read as text
  };

  // A show or click log: the four place flags (home, list, banner, popup) and a package.
  void LogPlaceRequest(const char* path, std::array<int, 4> places, const char* packageField, std::string package,
                       ReplyCallback<LogResponse> callback);
  std::shared_ptr<engine::HttpRequest> SendForm(const std::string& url, const engine::HttpForm& form);
  Reply ReadReply(const engine::HttpRequest* request) const;
  std::optional<std::string> LoadServerDataText(const std::string& url);

  template <class T>
  static void Answer(const ReplyCallback<T>& callback, std::shared_ptr<const T> record) {
    if (callback) callback(std::move(record));
  }

  std::shared_ptr<const InitResponse> initResponse_;
  std::shared_ptr<const MoreAppResponse> moreAppResponse_;
  bool showLog_ = false;
  int versionCode_ = 0;
  float _initTime = 0.0f;  // game time when the last init result was handed over
};

template <class T>
engine::Routine ServerManager::CWaitForResponse(std::string url, engine::HttpForm form, ReplyCallback<T> callback) {
  std::shared_ptr<engine::HttpRequest> request = SendForm(url, form);
  engine::WaitFor answered(request);  // a named awaitable: see web_texture_cache.cpp
  co_await answered;
  Reply reply = ReadReply(request.get());
  if (reply.kind == ReplyKind::Accepted) {
    engine::data::Result<T> record = engine::data::FromJsonValue<T>(*reply.object);
    Answer<T>(callback, std::make_shared<const T>(std::move(record).value()));
    SaveServerData(reply.text, url);
  } else if (reply.kind == ReplyKind::AppNotFound) {
    Answer<T>(callback, nullptr);
  } else {
    Answer<T>(callback, LoadServerData<T>(url));
  }
}

template <class T>
std::shared_ptr<const T> ServerManager::LoadServerData(const std::string& url) {
  std::optional<std::string> text = LoadServerDataText(url);
  if (!text) return nullptr;
  engine::data::Result<T> record = engine::data::FromJson<T>(*text);  // logs when unreadable
  if (!record) return nullptr;
  return std::make_shared<const T>(std::move(record).value());
}

}  // namespace Pavix::Module::Server
