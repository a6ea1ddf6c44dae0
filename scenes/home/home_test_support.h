// Test support of the home screen: the shipped "3.Home" with every game layer
// registered, talking to a local game-server stand-in whose sample replies each
// test writes (its images are the shipped samples' images, plus whatever a test
// adds). Runs in real time for the network (RunUntil), on the stepped clock for
// the game. Analytics is started and the English string table loaded, so texts,
// entry events, plugin calls, opened addresses and server logs can be read.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/device/analytics.h"
#include "engine/device/java_bridge.h"
#include "engine/device/url_opener.h"
#include "engine/net/net_test_support.h"
#include "engine/player/harness.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_manager.h"
#include "module/register_module.h"
#include "module/server/server_manager.h"
#include "module/services/firebase_manager.h"
#include "scenes/home/home_scene.h"
#include "scenes/register_scenes.h"
#include "tools/server/test_server.h"

namespace Pavix::Module::CommonScene::Test {

namespace fs = std::filesystem;
using nlohmann::json;

// A samples folder of the stand-in, removed with the object.
class Samples {
 public:
  Samples() {
    static int counter = 0;
    path = (fs::temp_directory_path() / ("qv_home_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
               .string();
    fs::create_directories(path + "/images");
    for (const auto& f : fs::directory_iterator(std::string(QV_SOURCE_DIR) + "/tools/server/samples/images"))
      fs::copy_file(f.path(), path + "/images/" + f.path().filename().string());
    Write("log", {{"success", "true"}, {"data", "ok"}});
    Write("review", {{"success", "true"}, {"data", "ok"}});
    Write("more_app_end", {{"success", "true"}, {"data", {{"last_key", ""}, {"apps", json::array()}}}});
  }
  ~Samples() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void Write(const std::string& name, const json& reply) const {
    std::ofstream(path + "/" + name + ".json") << reply.dump(1);
  }
  std::string path;
};

// The init reply's data around an `init` block.
inline json InitReply(json init, json data = json::object()) {
  data["time"] = 1798761600000LL;
  data["init"] = std::move(init);
  data.emplace("privacy_url", "https://www.example.com/privacy");
  return {{"success", "true"}, {"data", data}};
}

// An app, banner or popup entry; `img` under the stand-in's images ("" for none).
inline json Entry(const std::string& package, int viewOrder, const std::string& img = "app_icon.png") {
  return {{"tbl_key", package}, {"view_order", viewOrder}, {"package_name", package}, {"apple_id", ""},
          {"img_url", img.empty() ? std::string() : "{{base_url}}/images/" + img}, {"ad_name", "Name " + package},
          {"img_text", "Text " + package}, {"fix_date", 1}};
}

inline constexpr const char* kThisApp = "com.pavix.quilvara";

inline engine::HarnessConfig HomeConfig(const qvtools::TestServer& server, std::vector<std::string> settings) {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    Game::Quilvara::Scripts::RegisterMiniGameTypes(e);
    Game::Quilvara::Scripts::RegisterScenesTypes(e);
  };
  c.settings = {"server.base_url=" + server.baseUrl(), "debug=true", "analytics.start_delay_ms=0"};
  c.settings.insert(c.settings.end(), settings.begin(), settings.end());
  return c;
}

struct HomeStage {
  explicit HomeStage(std::vector<std::string> settings = {})
      : server({.samplesDir = samples.path}), h(HomeConfig(server, std::move(settings))) {
    HomeScene::_sReviewChecked = false;
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    bool loaded = false;
    Localize::LocalizeResourceManager::Instance()->LoadBundleProcess({}, [&](bool ok, auto) { loaded = ok; });
    Run([&] { return loaded; });
    Localize::LocalizeResourceManager::Instance()->LoadTextDataFromBundle("tavoli_text");
  }

  bool Run(const std::function<bool()>& done, double seconds = 10.0) {
    return engine::testing::RunUntil(h.engine(), done, seconds);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) h.engine().RunFrame(1.0f / 60.0f);
  }
  // Writes the init sample and lets the server client keep its reply, as the splash does.
  void SetInit(const json& reply) {
    samples.Write("init", reply);
    bool answered = false;
    Server::ServerManager::Instance()->InitRequest([&](auto) { answered = true; });
    EXPECT_TRUE(Run([&] { return answered; }));
  }
  HomeScene* LoadHome() {
    EXPECT_TRUE(h.LoadScene("3.Home"));
    engine::GameObject* go = h.Find("HomeScene");
    return go ? go->GetComponent<HomeScene>() : nullptr;
  }
  Module::Popup::PopupManager& Popups() { return *Module::Popup::PopupManager::Instance(); }
  template <class T>
  T* Top() {
    return dynamic_cast<T*>(Popups().Top());
  }
  // Waits until the top popup is of kind T (and its opening tween is over).
  template <class T>
  T* WaitTop(double seconds = 10.0) {
    if (!Run([&] { return Top<T>() != nullptr; }, seconds)) return nullptr;
    Frames(30);
    return Top<T>();
  }

  // Plugin calls since the last clear, as "method(arg)".
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const engine::JavaCall& c : h.engine().Get<engine::JavaBridge>().calls())
      out.push_back(c.method + "(" + (c.args.empty() ? "" : c.args[0]) + ")");
    return out;
  }
  bool Called(const std::string& call) {
    for (const std::string& c : Calls())
      if (c == call) return true;
    return false;
  }
  std::vector<std::string> Events() { return h.Events(); }
  bool Sent(const std::string& event) {
    for (const std::string& e : Events())
      if (e == event) return true;
    return false;
  }
  std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const auto& r : h.engine().Get<engine::UrlOpener>().records()) out.push_back(r.url);
    return out;
  }
  // The forms posted to a path, each as field -> value.
  std::vector<std::map<std::string, std::string>> Forms(const std::string& path) {
    std::vector<std::map<std::string, std::string>> out;
    for (const json& line : server.RequestsTo(path)) {
      std::map<std::string, std::string> form;
      for (const json& pair : line.value("form", json::array())) form[pair[0]] = pair[1];
      out.push_back(std::move(form));
    }
    return out;
  }
  // Waits until `n` forms were posted to `path`.
  bool WaitForms(const std::string& path, size_t n, double seconds = 10.0) {
    return Run([&] { return Forms(path).size() >= n; }, seconds);
  }

  Samples samples;
  qvtools::TestServer server;
  engine::Harness h;
};

inline std::string Pref(const std::string& key) { return engine::PlayerPrefs::GetString(key, "(none)"); }

}  // namespace Pavix::Module::CommonScene::Test
