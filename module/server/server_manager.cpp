/*
 * Sends form POSTs to the game server and turns the outcome into a reply for the caller. A request
 * method fills a form and starts a routine on the manager, which sends it with SendForm and sorts
 * the result with ReadReply. The routine then hands over the parsed record and stores its text,
 * hands over none, or falls back to stored text through LoadServerDataText. InitRequest and
 * MoreAppRequest keep the result in the manager before calling back, so the caller's callback
 * already sees the new state. The url's path picks the cache file, which ties the path constants
 * to the file names.
 */
#include "module/server/server_manager.h"

#include <cctype>
#include <vector>

#include "engine/data/json_node.h"
#include "engine/data/json_text.h"
#include "engine/device/application.h"
#include "engine/net/http_client.h"
#include "engine/storage/folder.h"
#include "engine/text/utf8.h"

namespace Pavix::Module::Server {
namespace {

// Read anew at each call, so a changed setting applies from the next request on. Needs a current
// engine.
std::string SettingOr(const char* key, const char* fallback) {
  return engine::Engine::Current()->settings().GetString(key, fallback);
}

// The "data" member's text holds the marker the server sends for an unknown app.
bool SaysAppNotFound(const std::string& body) {
  if (body.empty()) return false;
  engine::data::JsonNode reply = engine::data::JsonNode::Parse(body);
  // The marker may stand anywhere inside the text; a body that is not a JSON object counts as an
  // ordinary failure, which leads to the stored reply.
  return reply.IsObject() && reply["data"].Text().find(ServerManager::APP_NOT_FOUND) != std::string::npos;
}

// The cache file of a reply kind in the persistent folder.
std::string CacheFileName(const std::string& word) { return "server_data_" + word + ".json"; }

// Gates both saving and loading. CacheWord also yields words such as "tavoli" for the review path,
// and these must not become cache files.
bool HasCache(const std::string& word) { return word == "init" || word == "more_app"; }

}  // namespace

std::string ServerManager::PackageName() const { return engine::Application::identifier(); }

std::string ServerManager::AppVersion() const { return engine::Application::version(); }

std::string ServerManager::Language() const {
  // The platform's name ("Korean", "ChineseSimplified") in lower case.
  std::string name = engine::SystemLanguageName(engine::Application::systemLanguage());
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The paths are appended as they are and begin with a slash, so the address is written without one
// at its end.
std::string ServerManager::SERVER() const { return SettingOr(kServerUrlKey, kServerUrlDefault); }

int64_t ServerManager::CurrentTimeMS() const {
  // An init request that ended in none clears initResponse_, which brings the device clock back.
  if (!initResponse_ || !initResponse_->data) return engine::Time::UnixMillis();
  // Single precision, truncated toward zero, as the game has always counted it.
  float elapsedMs = (engine::Time::time() - _initTime) * 1000.0f;
  // With a server time of 1700000000000 and 2.5 s of game time since the reply, this gives
  // 1700000002500. After a fallback the count starts from the time in the stored reply.
  return initResponse_->data->time + static_cast<int64_t>(elapsedMs);
}

engine::HttpForm ServerManager::CreateBaseWWWForm() const {
  engine::HttpForm form;
  form.AddField("package_name", PackageName());
  form.AddField("os", OS());
  form.AddField("language", Language());
  form.AddField("version", AppVersion());
  form.AddField("code", VersionCode());
  return form;
}

// The log routes use other field names than the base form: "package" for the package name and
// "country" for the language word. They get no version or code.
engine::HttpForm ServerManager::CreateLogBaseWWWForm() const {
  engine::HttpForm form;
  form.AddField("package", PackageName());
  form.AddField("os", OS());
  form.AddField("country", Language());
  return form;
}

void ServerManager::InitRequest(ReplyCallback<InitResponse> callback) {
  RequestToServer<InitResponse>(SERVER() + INIT_PATH, [this, callback](std::shared_ptr<const InitResponse> reply) {
    // Time and reply are set together and before the callback, so a callback that asks for
    // CurrentTimeMS counts from this reply. Both are also replaced when the result is a fallback
    // or none.
    _initTime = engine::Time::time();
    initResponse_ = reply;
    Answer(callback, std::move(reply));
  });
}

void ServerManager::MoreAppRequest(int count, std::string lastKey, ReplyCallback<MoreAppResponse> callback) {
  engine::HttpForm form = CreateBaseWWWForm();
  form.AddField("count", count);
  form.AddField("last_key", std::move(lastKey));
  RequestToServer<MoreAppResponse>(SERVER() + MORE_APP_PATH, std::move(form),
                                   [this, callback](std::shared_ptr<const MoreAppResponse> reply) {
                                     // Each page replaces the one before it; pages are not joined
                                     // here.
                                     moreAppResponse_ = reply;
                                     Answer(callback, std::move(reply));
                                   });
}

void ServerManager::MoreAppRequest(int count, ReplyCallback<MoreAppResponse> callback) {
  MoreAppRequest(count, "0", std::move(callback));
}

void ServerManager::ReviewRequest(int rateCount, std::string text, ReplyCallback<ReviewResponse> callback) {
  engine::HttpForm form = CreateBaseWWWForm();
  form.AddField("rate_count", rateCount);
  form.AddField("text", std::move(text));
  RequestToServer<ReviewResponse>(SERVER() + REVIEW_PATH, std::move(form), std::move(callback));
}

void ServerManager::LogShowRequest(int home, int list, int banner, int popup, std::string popupPackage,
                                   ReplyCallback<LogResponse> callback) {
  LogPlaceRequest(LOG_SHOW_PATH, {home, list, banner, popup}, "popup_package", std::move(popupPackage),
                  std::move(callback));
}

void ServerManager::LogClickRequest(int home, int list, int banner, int popup, std::string clickPackage,
                                    ReplyCallback<LogResponse> callback) {
  LogPlaceRequest(LOG_CLICK_PATH, {home, list, banner, popup}, "click_package", std::move(clickPackage),
                  std::move(callback));
}

// Shared by show and click logs, which differ in path and in the name of the package field. The
// places go in the order home, list, banner, popup, so callers must fill the array that way.
void ServerManager::LogPlaceRequest(const char* path, std::array<int, 4> places, const char* packageField,
                                    std::string package, ReplyCallback<LogResponse> callback) {
  engine::HttpForm form = CreateLogBaseWWWForm();
  form.AddField("home", places[0]);
  form.AddField("list", places[1]);
  form.AddField("banner", places[2]);
  form.AddField("popup", places[3]);
  form.AddField(packageField, std::move(package));
  RequestToServer<LogResponse>(SERVER() + path, std::move(form), std::move(callback));
}

void ServerManager::LogEventRequest(std::string eventName, std::string type, ReplyCallback<LogResponse> callback) {
  engine::HttpForm form = CreateLogBaseWWWForm();
  form.AddField("event_name", std::move(eventName));
  form.AddField("type", std::move(type));
  RequestToServer<LogResponse>(SERVER() + LOG_EVENT_PATH, std::move(form), std::move(callback));
}

void ServerManager::DownloadTexture(std::string url,
                                    std::function<void(std::shared_ptr<engine::Texture2D>)> downloadResult) {
  if (ShowLog()) engine::Log("<color=blue>GetTexture :</color> " + url);
  // The callback runs before this method returns, unlike the routine below, so a caller must be
  // ready for it at once.
  if (url.empty()) {
    if (downloadResult) downloadResult(nullptr);
    return;
  }
  auto reported = [this, url, downloadResult](bool usedCache, std::shared_ptr<engine::Texture2D> texture) {
    if (ShowLog()) engine::Log(std::string("<color=green>") + (usedCache ? "Cache" : "Download") + " :</color> " + url);
    if (downloadResult) downloadResult(std::move(texture));
  };
  StartCoroutine(WebTextureCache::Instance()->CGetTexture(url, std::move(reported)));
}

void ServerManager::DownloadSprite(std::string url,
                                   std::function<void(std::shared_ptr<engine::Sprite>)> downloadResult) {
  // The texture argument is ignored: the download serves to fill the cache, and GetSprite is then
  // asked by url even when no texture came.
  DownloadTexture(url, [url, downloadResult](std::shared_ptr<engine::Texture2D>) {
    WebTextureCache::Instance()->GetSprite(url, downloadResult);
  });
}

std::shared_ptr<engine::HttpRequest> ServerManager::SendForm(const std::string& url, const engine::HttpForm& form) {
  if (ShowLog()) engine::Log("<color=blue>Request :</color> url:" + url + "\n" + ByteToString(form.Encode()));
  auto* client = engine::Engine::Current()->TryGet<engine::HttpClient>();
  // Null tells ReadReply that nothing was sent; the caller still gets the stored reply.
  if (!client) return nullptr;
  engine::HttpOptions options;
  options.timeoutSeconds = TIMEOUT_SECONDS;
  return client->PostForm(url, form, options);
}

ServerManager::Reply ServerManager::ReadReply(const engine::HttpRequest* request) const {
  if (!request) {
    engine::LogError("<color=red>Error :</color> no HTTP client is installed");
    // An empty Reply has the kind Failed, which sends the routine to the stored data.
    return {};
  }
  // Read as text first, as the server's other clients do: a stray byte that is not
  // UTF-8 turns into U+FFFD instead of spoiling the whole reply.
  std::string text = ByteToString(request->body());
  if (request->succeeded()) {
    if (ShowLog()) engine::Log("<color=green>Response :</color> " + text);
    engine::data::Result<nlohmann::json> body = engine::data::ParseJson(text);
    // The text goes along with the parsed object because the text is what SaveServerData writes.
    if (body && body->is_object()) return {ReplyKind::Accepted, std::move(body).value(), std::move(text)};
    engine::LogWarning("SERVER: the reply of " + request->url() + " is not a JSON object; using the stored reply");
    return {};
  }
  engine::LogError("<color=red>Error :</color> " + request->error());
  // Checked for failed requests alone: the same marker in a successful reply is handed over as a
  // normal record.
  if (SaysAppNotFound(text)) return {ReplyKind::AppNotFound, std::nullopt, {}};
  return {};
}

std::string ServerManager::ByteToString(std::string_view bytes) {
  return engine::text::EncodeUtf8(engine::text::DecodeUtf8(bytes));
}

std::string ServerManager::CacheWord(const std::string& url) {
  std::vector<std::string_view> pieces;
  std::string_view rest(url);
  for (size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
    pieces.push_back(rest.substr(0, slash));
    rest.remove_prefix(slash + 1);
  }
  pieces.push_back(rest);
  // A trailing slash makes an empty last piece. A url ending "main/init/v2/" splits into "init",
  // "v2" and "", so the third from the end is "init"; one ending "tavoli/main/review" gives
  // "tavoli".
  return pieces.size() < 3 ? std::string() : std::string(pieces[pieces.size() - 3]);
}

void ServerManager::SaveServerData(const std::string& data, const std::string& url) {
  std::string word = CacheWord(url);
  if (HasCache(word)) engine::Folder::Persistent().Write(CacheFileName(word), data);  // logs a failure
}

std::optional<std::string> ServerManager::LoadServerDataText(const std::string& url) {
  // Set before the cache check, so a failed review or log request raises the flag too, though it
  // has no stored reply.
  isUseLocalData = true;
  std::string word = CacheWord(url);
  if (!HasCache(word)) return std::nullopt;
  engine::Folder folder = engine::Folder::Persistent();
  std::string file = CacheFileName(word);
  // An existing file wins over the seed, so the device language matters just for the first copy; a
  // later change of language does not replace the file.
  if (!folder.Exists(file)) {
    bool korean = engine::Application::systemLanguage() == engine::SystemLanguage::Korean;
    std::string language = korean ? "korean" : "english";
    auto seed = engine::Resources::Load<engine::TextAsset>("server_data_" + word + "_" + language);
    if (!seed) return std::nullopt;
    // A seed that cannot be stored is still handed over.
    if (!folder.Write(file, seed->text())) return seed->text();
  }
  return folder.Read(file);
}

}  // namespace Pavix::Module::Server
