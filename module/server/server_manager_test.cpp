#include "module/server/server_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "module/server/server_test_support.h"

namespace Pavix::Module::Server {
namespace {

namespace fs = std::filesystem;
using testing::ServerTest;
using testing::StandIn;

// Binary mode keeps the bytes as stored, so texts can be compared exactly. A file that cannot be
// opened reads as an empty string, not as an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the content is on disk before the
// next request looks for it. Earlier content is replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Reads the asset straight from the source tree, not through engine::Resources, so the copied seed
// is compared with an independent reading.
std::string Resource(const std::string& name) {
  return ReadText(std::string(QV_ASSETS_DIR) + "/Resources/" + name + ".json");
}

// Other files in the folder are passed over. Directory order is unspecified, hence the sort, which
// lets tests compare whole lists.
std::vector<std::string> CacheFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("server_data_", 0) == 0) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The service_url "cached" occurs in neither expected seed text, so it shows that the file was
// used and not the resource.
const char* kCachedInit = R"({"success":"true","data":{"service_url":"cached","time":5}})";
// The phrase must stand in "data", where the manager looks for it, and the case must pair it with
// an error status: with a success status this would be an accepted reply.
const char* kAppNotFound = R"({"success":"false","data":"request app is not found"})";

// ---------------------------------------------------------------------------
// The fallback matrix: how each failure reaches the caller.

enum class Kind { Init, MoreApp, Review, LogEvent };

// How the stand-in spoils the reply (see qvtools::RouteSwitch).
struct Spoil {
  int delayMs = 0;
  int status = 0;
  const char* body = nullptr;
  bool notJson = false;
  bool close = false;
  qvtools::RouteSwitch Switch() const {
    qvtools::RouteSwitch s;
    s.delayMs = delayMs;
    s.status = status;
    // A null body leaves the switch's own default in place.
    if (body) s.body = body;
    s.notJson = notJson;
    s.close = close;
    return s;
  }
};

// The table fills this by position, and the four flags in a row are all bool, so swapping two of
// them still compiles. Keep the member order and the table in step.
struct FallbackCase {
  const char* name;
  Kind kind;
  Spoil spoil;
  const char* language;
  bool goodInitFirst;  // a good init reply arrives before the spoiled request
  bool cacheFile;      // a cache file from an earlier run
  bool noResources;    // the app ships no fallback replies
  bool refused;        // nothing listens at the server's address
  std::string expected;  // what the callback got (see Marker), "" for none
  std::string seed;      // the resource the cache file must now hold, if any
  bool localData;        // isUseLocalData afterwards
};

// Gives the route whose reply is spoiled; it must name the same path that Send uses for that kind,
// or the request would meet an untouched route.
const char* PathOf(Kind k) {
  switch (k) {
    case Kind::Init: return ServerManager::INIT_PATH;
    case Kind::MoreApp: return ServerManager::MORE_APP_PATH;
    case Kind::Review: return ServerManager::REVIEW_PATH;
    case Kind::LogEvent: return ServerManager::LOG_EVENT_PATH;
  }
  // Reached for no named Kind; it gives the function a value on every path.
  return "";
}

// One text that tells the replies apart.
std::string Marker(const std::shared_ptr<const InitResponse>& r) { return r && r->data ? r->data->service_url : ""; }
std::string Marker(const std::shared_ptr<const MoreAppResponse>& r) { return r && r->data ? r->data->web_site : ""; }
// The prefix tells a reply with empty data from no reply at all. The init and more-app markers
// have no prefix, so there an empty marker can mean either.
std::string Marker(const std::shared_ptr<const ReviewResponse>& r) { return r ? "review:" + r->data : ""; }
std::string Marker(const std::shared_ptr<const LogResponse>& r) { return r ? "log:" + r->data : ""; }

void Send(ServerManager* m, Kind kind, const std::function<void(std::string)>& seen) {
  // One generic lambda serves all reply types: the type of the reply picks the Marker overload,
  // and the observer sees just a string.
  auto report = [m, seen](const auto& reply) { seen(Marker(reply)); };
  switch (kind) {
    case Kind::Init: m->InitRequest(report); break;
    case Kind::MoreApp: m->MoreAppRequest(20, report); break;
    case Kind::Review: m->ReviewRequest(3, "good", report); break;
    case Kind::LogEvent: m->LogEventRequest("event", "show", report); break;
  }
}

// A folder of its own for one case, removed with it.
struct TempFolder {
  // The process id keeps test programs that run at the same time apart. Two objects with the same
  // name inside one process would share a folder, and the first to go would delete it for both.
  std::string path;
  explicit TempFolder(const std::string& name)
      : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The cache files a case leaves: the seed copied, an earlier file kept, none for
// the review and the logs.
void CheckCacheFiles(const FallbackCase& c, ServerTest& t, const std::string& cacheFile, const std::string& before) {
  if (!c.seed.empty()) {
    // Compares whole files: the seed has to be copied unchanged, not parsed and written out again.
    EXPECT_EQ(ReadText(cacheFile), Resource(c.seed));
  }
  if (c.cacheFile || c.goodInitFirst) {
    // A failed request must leave a stored reply as it was, whether it came from an earlier run or
    // from the good init reply just before.
    EXPECT_EQ(ReadText(cacheFile), before);
  }
  if (c.kind == Kind::Review || c.kind == Kind::LogEvent) {
    // This is the count-and-value constructor: one copy of the name after a good init reply,
    // otherwise an empty list.
    std::vector<std::string> left(c.goodInitFirst ? 1 : 0, "server_data_init.json");
    EXPECT_EQ(CacheFiles(t.engine().persistentDataPath()), left);
  }
}

// Plays one row of the table: prepare settings, assets and cache, spoil the route, send, then
// compare. The order matters, because the good init reply must arrive before the route is spoiled
// and the file must be in place before the request fails.
void CheckFallback(const FallbackCase& c) {
  StandIn options;
  options.settings = {std::string("device.language=") + c.language};
  // Declared before the ServerTest so that it is destroyed after it, and the assets folder exists
  // for as long as the engine does.
  TempFolder emptyAssets("qv_no_assets");
  if (c.noResources) options.assetsDir = emptyAssets.path;
  ServerTest t(options);
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  if (c.goodInitFirst) {
    bool ready = false;
    m->InitRequest([&](auto reply) { ready = reply != nullptr; });
    // Once this returns the cache file is written too: the routine saves the text right after the
    // callback, without waiting in between.
    ASSERT_TRUE(t.RunUntil([&] { return ready; }));
  }
  // For the review and the log, the init file is watched, since these kinds have no file of their
  // own.
  std::string word = c.kind == Kind::MoreApp ? "more_app" : "init";
  std::string cacheFile = t.PersistentFile("server_data_" + word + ".json");
  if (c.cacheFile) WriteText(cacheFile, kCachedInit);
  // Taken after the setup and before the request under test, so it holds what a failure must not
  // change. It is empty when there is no file.
  std::string before = fs::exists(cacheFile) ? ReadText(cacheFile) : "";
  // A stopped server refuses the connection, so there is no reply to spoil and the switch is left
  // out.
  if (c.refused) t.server().Stop();
  else t.server().SetSwitch(PathOf(c.kind), c.spoil.Switch());

  int calls = 0;
  std::string got;
  bool localAtCallback = false;
  Send(m, c.kind, [&](std::string marker) {
    ++calls;
    got = std::move(marker);
    // The flag is read inside the callback as well, because the caller may act on it there: the
    // fallback lookup has to come before the answer.
    localAtCallback = m->isUseLocalData;
  });
  // The limit leaves room for the manager's 5 s timeout, which the delayed case has to run into.
  ASSERT_TRUE(t.RunUntil([&] { return calls > 0; }, 15.0));
  // Further frames give a wrongly repeated callback time to show up; without them the count of one
  // would prove little.
  t.Frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(localAtCallback, c.localData);
  EXPECT_EQ(m->isUseLocalData, c.localData);
  CheckCacheFiles(c, t, cacheFile, before);
  // An empty marker could also come from a reply without data, so this makes sure that the kept
  // result is really none, even after an earlier good one.
  if (c.kind == Kind::Init && c.expected.empty()) {
    EXPECT_EQ(m->initResponse(), nullptr);
  }
  // A body that is not JSON arrives with a successful request, and the manager logs that as a
  // warning without the error prefix. The other failures are logged as errors.
  if (!c.spoil.notJson) {
    EXPECT_TRUE(t.log().Contains("<color=red>Error :</color> "));
  }
}

// Rows pair a failure with its result. In the first, the 7000 ms delay outlasts the 5 s timeout,
// no cache file exists and the device is Korean, so the Korean seed is copied and handed over. In
// the app-not-found row, a good init comes first, yet the caller gets none, the flag stays false
// and the stored file is kept.
TEST(Server_Fallback, EachFailureReachesTheCallerOnceWithTheRightReply) {
  // The service_url of the English seed; the Korean one adds "?lang=ko", so the marker also shows
  // which language was picked.
  const std::string terms = "https://www.example.com/terms";
  // name, request, spoil, device language, good init first, cache file, no resources, refused,
  // expected reply, seed now in the cache file, isUseLocalData.
  const std::vector<FallbackCase> cases = {
      {"init timeout, Korean device, no cache", Kind::Init, {.delayMs = 7000}, "Korean", false, false, false, false,
       terms + "?lang=ko", "server_data_init_korean", true},
      {"init error status with a cache file", Kind::Init, {.status = 500}, "Korean", false, true, false, false,
       "cached", "", true},
      {"init 200 with a body that is not JSON", Kind::Init, {.notJson = true}, "English", false, false, false, false,
       terms, "server_data_init_english", true},
      {"init refused connection", Kind::Init, {}, "English", false, false, false, true, terms,
       "server_data_init_english", true},
      {"init with no cache and no resource", Kind::Init, {.status = 500}, "English", false, false, true, false, "", "",
       true},
      {"init answered: request app is not found", Kind::Init, {.status = 404, .body = kAppNotFound}, "English", true,
       false, false, false, "", "", false},
      {"more-app page cut short", Kind::MoreApp, {.close = true}, "English", false, false, false, false,
       "https://www.example.com", "server_data_more_app_english", true},
      {"review error status", Kind::Review, {.status = 500}, "Korean", false, false, false, false, "", "", true},
      {"event log error after a good init", Kind::LogEvent, {.status = 503}, "English", true, false, false, false, "",
       "", true},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed ASSERT inside leaves just that call, so the remaining rows still run.
    CheckFallback(c);
  }
}

// ---------------------------------------------------------------------------
// What the stand-in received.

nlohmann::json Form(std::vector<std::pair<std::string, std::string>> fields) {
  // An array of name and value pairs, not an object: an nlohmann object sorts its keys, and the
  // order of the fields is part of what is checked.
  nlohmann::json out = nlohmann::json::array();
  for (auto& [k, v] : fields) out.push_back({k, v});
  return out;
}

TEST(Server_Forms, EachRequestSendsItsFieldsInOrder) {
  StandIn options;
  options.settings = {"device.language=Korean", "app.package_name=com.example.quilvara", "app.version_name=2.3.4"};
  ServerTest t(options);
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  m->SetVersionCode(42);
  // Must be on before the first request, because the request line is logged while sending.
  m->SetShowLog(true);
  int done = 0;
  // Taking any reply type lets one counter serve all the callbacks.
  auto count = [&](const auto&) { ++done; };
  m->InitRequest(count);
  m->MoreAppRequest(20, count);
  // The Korean letters, the spaces, "&" and "=" have to survive form encoding: an unescaped "&" or
  // "=" would split the text into further fields.
  m->ReviewRequest(5, "최고예요 & 또=할래요", count);
  m->LogShowRequest(1, 0, 0, 0, "com.example.shown", count);
  m->LogClickRequest(0, 1, 1, 0, "com.example.clicked", count);
  m->LogEventRequest("halloween", "click", count);
  // The requests are under way together and may finish in any order, so the test waits for the
  // count and then looks at each path by itself.
  ASSERT_TRUE(t.RunUntil([&] { return done == 6; }));

  using F = std::vector<std::pair<std::string, std::string>>;
  const F base = {{"package_name", "com.example.quilvara"}, {"os", "android"}, {"language", "korean"},
                  {"version", "2.3.4"}, {"code", "42"}};
  // The log forms name the same facts differently and leave out version and code.
  const F log = {{"package", "com.example.quilvara"}, {"os", "android"}, {"country", "korean"}};
  // Takes both lists by value, so base and log stay unchanged for the next row.
  auto with = [](F form, F extra) {
    form.insert(form.end(), extra.begin(), extra.end());
    return form;
  };
  const std::vector<std::pair<const char*, F>> expected = {
      {ServerManager::INIT_PATH, base},
      {ServerManager::MORE_APP_PATH, with(base, {{"count", "20"}, {"last_key", "0"}})},
      {ServerManager::REVIEW_PATH, with(base, {{"rate_count", "5"}, {"text", "최고예요 & 또=할래요"}})},
      {ServerManager::LOG_SHOW_PATH,
       with(log, {{"home", "1"}, {"list", "0"}, {"banner", "0"}, {"popup", "0"},
                  {"popup_package", "com.example.shown"}})},
      {ServerManager::LOG_CLICK_PATH, with(log, {{"home", "0"}, {"list", "1"}, {"banner", "1"}, {"popup", "0"},
                                                 {"click_package", "com.example.clicked"}})},
      {ServerManager::LOG_EVENT_PATH, with(log, {{"event_name", "halloween"}, {"type", "click"}})},
  };
  for (const auto& [path, fields] : expected) {
    SCOPED_TRACE(path);
    auto got = t.server().RequestsTo(path);
    // An assertion, because the lines below read element 0. It also catches a request that is sent
    // twice.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["method"], "POST");
    EXPECT_EQ(got[0]["form"], Form(fields));
  }
  std::string url = t.server().baseUrl() + ServerManager::INIT_PATH;
  // The log shows the encoded form on the line after the url, so this pins the field order a
  // second time, on the manager's side.
  EXPECT_TRUE(t.log().Contains("<color=blue>Request :</color> url:" + url +
                               "\npackage_name=com.example.quilvara&os=android&language=korean&version=2.3.4&code=42"));
  EXPECT_TRUE(t.log().Contains("<color=green>Response :</color> {"));
}

// ---------------------------------------------------------------------------
// Replies read into records.

TEST(Server_Replies, SampleRepliesReadIntoRecordsAndGoodOnesAreCached) {
  StandIn options;
  // A fixed server clock makes the time in the reply known in advance.
  options.server.fixedNowMs = 1700000000000LL;
  ServerTest t(options);
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  std::shared_ptr<const InitResponse> init;
  std::vector<std::shared_ptr<const MoreAppResponse>> pages;
  std::shared_ptr<const ReviewResponse> review;
  m->InitRequest([&](auto r) { init = r; });
  m->MoreAppRequest(20, [&](auto r) {
    pages.push_back(r);
    // The next page is asked for from inside the callback, with the last_key just received. This
    // also proves that a callback may start a request, and it fixes the order of the pages.
    m->MoreAppRequest(20, r && r->data ? r->data->last_key : "", [&](auto next) { pages.push_back(next); });
  });
  m->ReviewRequest(4, "fun", [&](auto r) { review = r; });
  ASSERT_TRUE(t.RunUntil([&] { return init && review && pages.size() == 2; }));

  // The optional records are checked first, because the lines below dereference them.
  ASSERT_TRUE(init->data && init->data->init);
  const InitData& d = *init->data;
  EXPECT_EQ(init->success, "true");
  EXPECT_EQ(d.time, 1700000000000LL);
  EXPECT_EQ(d.personalInfoGet, 1);
  EXPECT_EQ(d.init->code, 1);
  EXPECT_EQ(d.init->force_code, 0);
  EXPECT_EQ(d.init->maintenance, 0);
  EXPECT_EQ(d.init->admob_interval, 60000);
  ASSERT_TRUE(d.init->use_admob && d.init->use_mores && d.init->notice_info);
  EXPECT_EQ(d.init->use_admob->interstitial, 1);
  EXPECT_EQ(d.init->use_mores->more_apps, 1);
  EXPECT_TRUE(d.localpush.empty());
  EXPECT_EQ(d.apps.size(), 4u);
  EXPECT_EQ(d.popup.size(), 2u);
  ASSERT_EQ(d.init->event_info.size(), 1u);
  EXPECT_EQ(d.init->event_info[0].img_url, t.server().baseUrl() + "/images/event.png");
  // Compares pointers: the manager keeps the very object it handed to the callback, not a copy.
  EXPECT_EQ(m->initResponse(), init);
  EXPECT_FALSE(m->isUseLocalData);

  ASSERT_TRUE(pages[0] && pages[0]->data && pages[1] && pages[1]->data);
  EXPECT_EQ(pages[0]->data->last_key, "page2");
  ASSERT_EQ(pages[0]->data->apps.size(), 2u);
  EXPECT_EQ(pages[0]->data->apps[1].view_order, 2);
  EXPECT_EQ(pages[0]->data->apps[1].package_name, "com.example.sample.two");
  EXPECT_EQ(pages[0]->data->apps[0].img_url, t.server().baseUrl() + "/images/app_icon.png");
  // An empty key marks the last page.
  EXPECT_EQ(pages[1]->data->last_key, "");
  EXPECT_EQ(pages[1]->data->apps.size(), 1u);
  // The page that arrived last is the one kept.
  EXPECT_EQ(m->moreAppResponse(), pages[1]);
  EXPECT_EQ(review->data, "ok");

  // The cache files hold the replies as they came; the review wrote none.
  EXPECT_EQ(CacheFiles(t.engine().persistentDataPath()),
            (std::vector<std::string>{"server_data_init.json", "server_data_more_app.json"}));
  // Finding the digits in the file shows that the reply's own text was stored, not a seed.
  EXPECT_NE(ReadText(t.PersistentFile("server_data_init.json")).find("1700000000000"), std::string::npos);
}

TEST(Server_Replies, MissingNestedRecordsReadAsNone) {
  ServerTest t;
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  // The first time is 2^53 + 1; a reader that went through a double would return 9007199254740992.
  // The second body holds an explicit null, which must read the same as a missing member.
  const std::vector<std::pair<const char*, std::function<void(const InitResponse&)>>> cases = {
      {R"({"success":"true","data":{"time":9007199254740993,"personalInfoGet":1}})",
       [](const InitResponse& r) {
         ASSERT_TRUE(r.data);
         EXPECT_EQ(r.data->time, 9007199254740993LL);  // beyond a double's exact range
         EXPECT_FALSE(r.data->init);
         EXPECT_FALSE(r.data->youtube);
         EXPECT_TRUE(r.data->apps.empty());
       }},
      {R"({"success":"true","data":{"init":{"code":3,"use_admob":null}}})",
       [](const InitResponse& r) {
         ASSERT_TRUE(r.data && r.data->init);
         EXPECT_EQ(r.data->init->code, 3);
         EXPECT_FALSE(r.data->init->use_admob);
         EXPECT_FALSE(r.data->init->maintenance_info);
       }},
      {R"({"success":"true"})", [](const InitResponse& r) { EXPECT_FALSE(r.data); }},
  };
  // All bodies go through one manager, each replacing the kept init result. The body without data
  // has to stay last, because the clock check after the loop depends on it.
  for (const auto& [body, check] : cases) {
    SCOPED_TRACE(body);
    t.server().SetSwitch(ServerManager::INIT_PATH, {.body = body});
    std::shared_ptr<const InitResponse> got;
    m->InitRequest([&](auto r) { got = r; });
    // Waits for a record, so a body that gave none would fail here and not crash in the check.
    ASSERT_TRUE(t.RunUntil([&] { return got != nullptr; }));
    check(*got);
  }
  // With no server time to count from, the device clock stands in.
  EXPECT_EQ(m->CurrentTimeMS(), engine::Time::UnixMillis());
}

// A good reply holding a byte that is not UTF-8 is read as text, the byte turned
// into U+FFFD, and used (and cached) like any good reply; only a byte that leaves
// no JSON behind falls back to the stored reply.
TEST(Server_Replies, AByteThatIsNotUtf8IsReadAsTextAndUsed) {
  struct Case {
    const char* what;
    std::string serviceUrl;  // as the stand-in sends it (inside the JSON string)
    std::string outside;     // bytes put between two members
    std::string expected;    // service_url the caller gets
    bool localData;
  };
  // The UTF-8 bytes of U+FFFD.
  const std::string fffd = "\xEF\xBF\xBD";
  // A hex escape takes in every hex digit that follows it, so the character after such a byte must
  // not be 0-9 or a-f; the "." and "t" here end the escape. In the last row, the replaced byte
  // stands outside a string, where JSON allows no such character.
  const Case cases[] = {
      {"a stray 0xFF", "https://t\xFF.example.com", "", "https://t" + fffd + ".example.com", false},
      {"a lone continuation byte", "\x80terms", "", fffd + "terms", false},
      {"a cut-off Korean letter", "\xEC\x95", "", fffd, false},  // one mark for the cut-off sequence
      {"Korean as it should be", "약관", "", "약관", false},
      {"a bad byte between members", "ok", "\xFF", "https://www.example.com/terms", true},  // the seed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy of the samples for each case, so that init.json can be overwritten without
    // touching the source tree. Declared before the ServerTest, so it outlives the server that
    // reads it.
    TempFolder samples("qv_samples_utf8");
    for (const auto& e : fs::directory_iterator(std::string(QV_SOURCE_DIR) + "/tools/server/samples"))
      if (e.is_regular_file()) fs::copy_file(e.path(), samples.path + "/" + e.path().filename().string());
    WriteText(samples.path + "/init.json",
              "{\"success\":\"true\"," + c.outside + "\"data\":{\"service_url\":\"" + c.serviceUrl + "\",\"time\":7}}");
    StandIn options;
    options.server.samplesDir = samples.path;
    options.settings = {"device.language=English"};
    ServerTest t(options);
    ASSERT_TRUE(t.server().ok()) << t.server().error();
    ServerManager* m = ServerManager::Instance();
    // Differs from the empty marker, so a callback that got none can be told from one that did not
    // run.
    std::string got = "(no reply)";
    bool done = false;
    m->InitRequest([&](auto r) { got = Marker(r), done = true; });
    ASSERT_TRUE(t.RunUntil([&] { return done; }));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(m->isUseLocalData, c.localData);
    // The seed case ends here: its flag is already set, so a second failure would show nothing
    // new.
    if (c.localData) continue;
    // What was cached is the text as read: a later failure serves it.
    t.server().Stop();
    // Without the reset, RunUntil would return at once with the first answer.
    done = false;
    m->InitRequest([&](auto r) { got = Marker(r), done = true; });
    ASSERT_TRUE(t.RunUntil([&] { return done; }, 15.0));
    EXPECT_EQ(got, c.expected);
    // The flag was false before the server stopped, so this and the equal text together show that
    // the stored file answered.
    EXPECT_TRUE(m->isUseLocalData);
  }
}

TEST(Server_Time, CurrentTimeCountsGameTimeFromTheInitReply) {
  StandIn options;
  options.server.fixedNowMs = 1700000000000LL;
  ServerTest t(options);
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  ServerManager* m = ServerManager::Instance();
  EXPECT_EQ(m->CurrentTimeMS(), engine::Time::UnixMillis());  // no init reply yet
  bool ready = false;
  m->InitRequest([&](auto r) { ready = r != nullptr; });
  // Quarter-second frames keep every game time exact in single precision.
  ASSERT_TRUE(t.RunUntil([&] { return ready; }, 10.0, 0.25f));
  // Ten frames of 0.25 s make 2.5 s, or 2500 ms, on top of the fixed server time 1700000000000.
  // The count starts at the game time taken when the reply was handed over.
  t.Frames(10, 0.25f);
  EXPECT_EQ(m->CurrentTimeMS(), 1700000002500LL);
}

// The words for review and event are not cache kinds but show that the rule looks at position
// alone. "a/b" has two pieces and the empty url has one, both too few, so the word is empty.
TEST(Server_Names, CacheWordIsTheThirdPieceFromTheEnd) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://h:1/rpc/mobile/tavoli/main/init/v2/", "init"},
      {"http://h:1/rpc/mobile/tavoli/main/more_app/v2/", "more_app"},
      {"http://h:1/rpc/mobile/tavoli/main/review", "tavoli"},
      {"http://h:1/rpc/mobile/advertise/event", "mobile"},
      {"a/b", ""},
      {"", ""},
  };
  for (const auto& [url, word] : cases) EXPECT_EQ(ServerManager::CacheWord(url), word) << url;
}

}  // namespace
}  // namespace Pavix::Module::Server
