/*
 * Runs an HTTP server on loopback that answers from sample, pack, image and sheet files. Start
 * opens the log, loads the optional config, registers the routes and binds, and only then lets a
 * thread accept requests. Handlers built by Wrap share one path: log, look up the switch, delay or
 * cut the connection, build the normal reply, then spoil it. The control endpoints bypass that
 * path. stopping_, guarded by stopMutex_, is what lets Stop end delayed and endless replies that
 * would otherwise hold up the join.
 */
#include "tools/server/game_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tools/server/pack_files.h"
#include "tools/server/sample_replies.h"
#include "tools/server/sheet_store.h"

namespace qvtools {
namespace {

const char* kJson = "application/json; charset=utf-8";
// Body for the notJson switch. The switch swaps only the content, so the status stays as the
// handler set it unless the switch also carries one.
const char* kHtmlError = "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>";

// Matches by suffix and case: "a.png" is an image, "a.PNG" falls through to
// application/octet-stream.
std::string ContentTypeOf(const std::string& path) {
  auto ends = [&](const char* e) {
    std::string s(e);
    return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
  };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".json")) return "application/json";
  if (ends(".xml")) return "application/xml";
  if (ends(".txt")) return "text/plain; charset=utf-8";
  if (ends(".wav")) return "audio/wav";
  if (ends(".ogg")) return "audio/ogg";
  return "application/octet-stream";
}

// Leaves *out untouched when the file cannot be opened. An empty file counts as success and yields
// an empty string.
bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

// A missing path and an unreadable file give the same 404, so callers can pass a failed lookup
// straight in.
void ServeFile(const std::optional<std::string>& path, httplib::Response& res) {
  std::string bytes;
  if (!path || !ReadFile(*path, &bytes)) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  res.set_content(bytes, ContentTypeOf(*path));
}

// Cut from the raw target, so percent escapes survive: "/sheets/exec?sheetName=A%20B" gives
// "sheetName=A%20B". Without a '?' the result is empty.
std::string QueryOf(const httplib::Request& req) {
  size_t q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

}  // namespace

GameServer::GameServer(ServerOptions options) : options_(std::move(options)) {
  // Must be filled in first: the samples, the images and the default sheets folder all derive from
  // it.
  if (options_.samplesDir.empty()) options_.samplesDir = std::string(QV_SOURCE_DIR) + "/tools/server/samples";
  samples_ = std::make_unique<SampleReplies>(options_.samplesDir, options_.fixedNowMs);
  packs_ = std::make_unique<PackFiles>(options_.packsDir);
  // Rooted at the samples folder; the image route passes "images" as the pack name.
  images_ = std::make_unique<PackFiles>(options_.samplesDir);
  sheets_ = std::make_unique<SheetStore>(options_.sheetsDir.empty() ? options_.samplesDir + "/sheets" : options_.sheetsDir);
}

// Joins the thread before the members go: destroying a joinable std::thread would terminate the
// process.
GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string* error) {
  // server_ is created only once the log and config are good, and reset if binding fails, so a
  // failed Start does not count as started.
  if (server_) {
    *error = "already started";
    return false;
  }
  if (!log_.Open(options_.logFile)) {
    *error = "cannot write the request log " + options_.logFile;
    return false;
  }
  if (!options_.configFile.empty()) {
    std::string text;
    if (!ReadFile(options_.configFile, &text)) {
      *error = "cannot read the config " + options_.configFile;
      return false;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    std::string why;
    // The order of the tests matters: value() throws on anything but an object. A config without
    // "switches" loads an empty set.
    if (j.is_discarded() || !j.is_object() || !switches_.Load(j.value("switches", nlohmann::json::object()), &why)) {
      *error = "bad config " + options_.configFile + (why.empty() ? "" : ": " + why);
      return false;
    }
  }
  server_ = std::make_unique<httplib::Server>();
  // A delayed or endless reply occupies its worker for as long as it lasts, so the pool is large
  // enough for other requests to go on meanwhile.
  server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
  // An idle keep-alive connection also holds a worker; one second limits that.
  server_->set_keep_alive_timeout(1);
  server_->set_tcp_nodelay(true);  // headers and body go out in two writes; do not let them wait on each other
  Route();
  // Both branches end in a port number or -1; with port 0 the system's choice is known only from
  // here on.
  port_ = options_.port == 0 ? server_->bind_to_any_port("127.0.0.1")
                             : (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    *error = "cannot listen on 127.0.0.1 port " + std::to_string(options_.port);
    server_.reset();
    port_ = 0;
    return false;
  }
  // Needs the bound port, and comes before the thread starts so that no reply is built with an
  // unset base URL.
  samples_->SetBaseUrl(baseUrl());
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() does nothing until the loop runs; wait for it so an early Stop cannot be lost.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// The flag is raised first so that sleeping handlers and endless bodies return; otherwise a 60000
// ms delay could hold the join for a minute. A second call, such as the destructor's, finds
// nothing left to stop.
void GameServer::Stop() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopCv_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

bool GameServer::Stopping() {
  std::lock_guard lock(stopMutex_);
  return stopping_;
}

// True when the full time passed, false when Stop cut it short or had already begun. The predicate
// absorbs spurious wake-ups.
bool GameServer::Sleep(int ms) {
  std::unique_lock lock(stopMutex_);
  return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

GameServer::Handler GameServer::Wrap(Handler normal) {
  return [this, normal = std::move(normal)](const httplib::Request& req, httplib::Response& res) {
    // Logged before any fault is applied, so requests that are delayed or cut off still show up.
    log_.Write(req.method, req.path, QueryOf(req), req.get_header_value("Content-Type"), req.body);
    auto sw = switches_.Find(req.path);
    if (sw && ApplySwitchBefore(*sw, res)) return;
    // Runs even when the reply is about to be replaced, so a sheet upload is stored although its
    // switch reports a failure.
    normal(req, res);
    if (!sw) return;
    if (sw->status) res.status = sw->status;
    if (sw->notJson) res.set_content(kHtmlError, "text/html");
    // Comes after notJson, so an explicit body wins when both are set.
    if (sw->body) res.set_content(*sw->body, kJson);
    ApplySwitchAfter(*sw, res);
  };
}

// The faults that reshape a built reply: lying index sizes, deep JSON, a lying
// Content-Length, an endless body.
void GameServer::ApplySwitchAfter(const RouteSwitch& s, httplib::Response& res) {
  // Overwrites the size of the objects under "files", as in a pack index. Other valid JSON is only
  // re-serialised, and a body that does not parse stays as it is.
  if (s.listedSize) {
    auto j = nlohmann::json::parse(res.body, nullptr, false);
    if (j.is_object() && j.contains("files") && j["files"].is_array())
      for (auto& f : j["files"])
        if (f.is_object()) f["size"] = *s.listedSize;
    if (!j.is_discarded()) res.set_content(j.dump(), kJson);
  }
  // Nested empty arrays: a depth of 3 gives "[[[]]]".
  if (s.deepJson > 0)
    res.set_content(std::string(static_cast<size_t>(s.deepJson), '[') + std::string(static_cast<size_t>(s.deepJson), ']'),
                    kJson);
  // Zero is a usable length; a negative value turns the switch off. The provider runs after this
  // function returns, so it shares ownership of the body.
  if (s.contentLength >= 0) {
    // The real body under a false length: the server sends what it has, then ends.
    auto body = std::make_shared<std::string>(std::move(res.body));
    std::string type = res.get_header_value("Content-Type");
    res.body.clear();
    res.set_content_provider(static_cast<size_t>(s.contentLength), type.empty() ? kJson : type.c_str(),
                             [body](size_t offset, size_t length, httplib::DataSink& sink) {
                               if (offset >= body->size()) return false;  // nothing more: the reply is cut
                               // For a 10-byte body under length 100, the first call sends 10 and
                               // the next, at offset 10, fails. Under length 4 only 4 bytes go
                               // out.
                               size_t n = std::min(length, body->size() - offset);
                               sink.write(body->data() + offset, n);
                               return true;
                             });
  }
  if (s.endless) {
    res.body.clear();
    // Copied because the provider outlives the reference s.
    const int pause = s.chunkDelayMs;
    res.set_chunked_content_provider("application/octet-stream", [this, pause](size_t, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'x');
      // Sleep doubles as the stop check when there is a pause. A pause of 100 ms yields about 640
      // KiB per second, until Stop or until the client disconnects.
      if (pause > 0 ? !Sleep(pause) : Stopping()) return false;
      return sink.write(chunk.data(), chunk.size());
    });
  }
}

// Delay and closed connection; true when the normal reply must not be built.
bool GameServer::ApplySwitchBefore(const RouteSwitch& s, httplib::Response& res) {
  // A delay that runs its course falls through to the close test, so the two combine; one
  // interrupted by Stop answers 503 without running the handler.
  if (s.delayMs > 0 && !Sleep(s.delayMs)) {
    res.status = 503;
    return true;
  }
  if (!s.close) return false;
  // Headers go out, then the body fails at once: the server drops the connection
  // and the client sees a reply cut short.
  res.set_content_provider(
      1, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
  return true;
}

void GameServer::HandleControl(const httplib::Request& req, httplib::Response& res) {
  auto j = nlohmann::json::parse(req.body, nullptr, false);
  std::string why;
  bool ok = false;
  // Tested before the body is looked at, so a reset needs no valid JSON.
  if (req.path == "/control/reset") {
    switches_.Clear();
    ok = true;
  } else if (j.is_object() && j.contains("switches")) {
    ok = switches_.Load(j["switches"], &why);
  } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    std::string path = j["path"];
    j.erase("path");
    auto s = RouteSwitch::FromJson(j, &why);
    // A member that FromJson rejects leaves the path's current switch in place.
    if (s) switches_.Set(path, *s);
    ok = s.has_value();
  } else {
    why = "expected {\"path\": ..., switch members} or {\"switches\": {...}}";
  }
  res.status = ok ? 200 : 400;
  res.set_content(ok ? "{\"ok\":true}" : nlohmann::json({{"error", why}}).dump(), kJson);
}

void GameServer::Route() {
  // The name is captured by value because the handlers outlive Route.
  auto sample = [this](std::string name) {
    return Wrap([this, name](const httplib::Request&, httplib::Response& res) {
      auto text = samples_->Reply(name);
      res.status = text ? 200 : 500;
      res.set_content(text ? *text : "{\"success\":\"false\",\"data\":\"sample missing: " + name + "\"}", kJson);
    });
  };
  auto& s = *server_;
  s.Post("/rpc/mobile/tavoli/main/init/v2/", sample("init"));
  s.Post("/rpc/mobile/tavoli/main/more_app/v2/", Wrap([this](const httplib::Request& req, httplib::Response& res) {
    std::string key;
    // A repeated last_key takes its last value; a missing one asks for the empty key.
    for (auto& [k, v] : RequestLog::DecodeForm(req.body))
      if (k == "last_key") key = v;
    auto text = samples_->MoreAppPage(key);
    res.status = text ? 200 : 500;
    res.set_content(text ? *text : "{\"success\":\"false\",\"data\":\"sample missing: more_app_end\"}", kJson);
  }));
  s.Post("/rpc/mobile/tavoli/main/review", sample("review"));
  s.Post("/rpc/mobile/advertise/show", sample("log"));
  s.Post("/rpc/mobile/advertise/click", sample("log"));
  s.Post("/rpc/mobile/advertise/event", sample("log"));
  // GET handlers answer HEAD as well.
  s.Get(R"(/probe(/.*)?)", Wrap([](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  }));
  s.Get(R"(/packs/([^/]+))", Wrap([this](const httplib::Request& req, httplib::Response& res) {
    auto index = packs_->Index(req.matches[1]);
    res.status = index ? 200 : 404;
    res.set_content(index ? *index : "{\"error\":\"no such pack\"}", kJson);
  }));
  s.Get(R"(/packs/([^/]+)/(.+))", Wrap([this](const httplib::Request& req, httplib::Response& res) {
    ServeFile(packs_->FilePath(req.matches[1], req.matches[2]), res);
  }));
  s.Get(R"(/images/(.+))", Wrap([this](const httplib::Request& req, httplib::Response& res) {
    ServeFile(images_->FilePath("images", req.matches[1]), res);
  }));
  s.Get("/sheets/exec", Wrap([this](const httplib::Request& req, httplib::Response& res) {
    auto tab = sheets_->Read(req.get_param_value("sheetName"));
    // An unknown sheet keeps status 200 and reports the error in the body, unlike an unknown pack.
    res.set_content(tab ? *tab : "{\"error\":\"no such sheet\"}", kJson);
  }));
  s.Post("/sheets/exec", Wrap([this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.get_param_value("sheetName");
    // Checked before Write so that a bad name answers 400 and a storage failure 500.
    if (!SheetStore::IsPlainName(name)) {
      res.status = 400;
      res.set_content("{\"error\":\"the sheet name is not a plain file name\"}", kJson);
      return;
    }
    const bool stored = sheets_->Write(name, req.body);
    res.status = stored ? 200 : 500;
    res.set_content(stored ? "{\"result\":\"ok\"}" : "{\"error\":\"the sheet could not be stored\"}", kJson);
  }));
  // Registered without Wrap: control calls are not logged, and no switch can delay or spoil the
  // call that would clear it.
  s.Post("/control/switch", [this](const httplib::Request& q, httplib::Response& r) { HandleControl(q, r); });
  s.Post("/control/reset", [this](const httplib::Request& q, httplib::Response& r) { HandleControl(q, r); });
  auto notFound = Wrap([](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not found", "text/plain");
  });
  // httplib tries patterns in registration order, so these must stay last. Being wrapped, they log
  // unknown paths and let a switch give such a path a reply.
  s.Get(".*", notFound);
  s.Post(".*", notFound);
  s.Put(".*", notFound);
  s.Delete(".*", notFound);
}

}  // namespace qvtools
