// Test helpers of the start-up scenes: a whole game engine (module, frame,
// mini-game and hub-scene types) whose server client, internet check and pack
// delivery talk to a game-server stand-in of its own on loopback, driven in real
// time; and the few reads the tests share (the top popup, the plugin's calls,
// a tap on a popup's button).
#pragma once

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/scene_manager.h"
#include "engine/device/java_bridge.h"
#include "engine/storage/player_prefs.h"
#include "engine/net/net_test_support.h"
#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "module/core/custom_ui_button.h"
#include "module/popup/popup_manager.h"
#include "module/register_module.h"
#include "module/server/server_manager.h"
#include "scenes/register_scenes.h"
#include "scenes/startup/splash_scene.h"
#include "tools/server/test_server.h"

namespace startup_testing {

namespace fs = std::filesystem;

inline void RegisterUpToScenes(engine::Engine& e) {
  Pavix::Module::RegisterModuleTypes(e);
  Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
  Game::Quilvara::Scripts::RegisterMiniGameTypes(e);
  Game::Quilvara::Scripts::RegisterScenesTypes(e);
}

// A harness config of the game's types up to the hub scenes, without a server.
inline engine::HarnessConfig GameConfig() {
  engine::HarnessConfig c;
  c.registerTypes = RegisterUpToScenes;
  return c;
}

// An init reply: the stand-in's sample with `dataPatch` (a JSON object) merged
// over its "data" (objects merge member by member, so {"init": {"maintenance": 1}}
// changes that one member), `success` as given.
inline std::string InitReply(const std::string& dataPatch = "{}", const std::string& success = "true") {
  std::ifstream in(QV_SOURCE_DIR "/tools/server/samples/init.json");
  nlohmann::json reply = nlohmann::json::parse(in);
  reply["success"] = success;
  reply["data"]["time"] = 1798761600000LL;  // the harness's clock start
  reply["data"].merge_patch(nlohmann::json::parse(dataPatch));
  return reply.dump();
}

struct Options {
  std::vector<std::string> settings{};  // after the stand-in's addresses
  std::string assetsDir = QV_ASSETS_DIR;
  std::string initBody{};               // replaces the init reply when set
  bool consentGiven = true;             // the consent key holds 1 before the start
};

class StartupTest {
 public:
  explicit StartupTest(Options o = {})
      : server_({.packsDir = std::string(QV_ASSETS_DIR) + "/StreamingAssets"}) {
    const std::string base = server_.baseUrl();
    engine::HarnessConfig c;
    c.assetsDir = o.assetsDir;
    c.registerTypes = RegisterUpToScenes;
    c.settings = {"server.base_url=" + base, "internet.probe_url_1=" + base + "/probe/1",
                  "internet.probe_url_2=" + base + "/probe/2"};
    c.settings.insert(c.settings.end(), o.settings.begin(), o.settings.end());
    harness_ = std::make_unique<engine::Harness>(std::move(c));
    if (!o.initBody.empty()) {
      qvtools::RouteSwitch s;
      s.body = o.initBody;
      server_.SetSwitch(Pavix::Module::Server::ServerManager::INIT_PATH, s);
    }
    if (o.consentGiven) engine::PlayerPrefs::SetInt("privacy_policy_scene_player_prefabs_id", 1);
  }

  qvtools::TestServer& server() { return server_; }
  engine::Harness& harness() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }
  engine::LogCapture& log() { return harness_->log(); }

  // Frames of 1/60 s until `done` holds or `seconds` of real time pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) {
    return engine::testing::RunUntil(engine(), done, seconds);
  }
  std::string ActiveScene() { return engine().scenes().activeSceneName(); }
  // Runs until the active scene is `scene` or a popup is open.
  bool RunToSceneOrPopup(const std::string& scene, double seconds = 15.0) {
    return RunUntil([&] { return ActiveScene() == scene || TopPopupOpen(); }, seconds);
  }
  static bool TopPopupOpen() {
    using Pavix::Module::Popup::PopupManager;
    return PopupManager::Exist() && PopupManager::Instance()->Top() != nullptr;
  }

 private:
  qvtools::TestServer server_;
  std::unique_ptr<engine::Harness> harness_;
};

template <class T = Pavix::Module::Popup::PopupBase>
T* TopPopup() {
  using Pavix::Module::Popup::PopupManager;
  return PopupManager::Exist() ? dynamic_cast<T*>(PopupManager::Instance()->Top()) : nullptr;
}

// The splash director of the loaded "2.Splash", or null.
inline Pavix::Module::CommonScene::SplashScene* Splash() {
  engine::GameObject* go = engine::GameObject::Find("Splash");
  return go ? go->GetComponent<Pavix::Module::CommonScene::SplashScene>() : nullptr;
}

// "Class.method(args)" of the plugin calls so far whose method is `method`
// (every call when empty), without the package.
inline std::vector<std::string> PluginCalls(const std::string& method = {}) {
  std::vector<std::string> out;
  for (const engine::JavaCall& c : engine::Engine::Current()->Get<engine::JavaBridge>().calls()) {
    if (!method.empty() && c.method != method) continue;
    std::string line = c.className.substr(c.className.rfind('.') + 1) + "." + c.method + "(";
    for (size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
    out.push_back(line + ")");
  }
  return out;
}

// Lets a popup's opening tween end, then taps the button where it shows.
inline void TapButton(engine::Harness& h, Pavix::Module::Core::CustomUIButton* button) {
  ASSERT_TRUE(button);
  h.Advance(0.4f);
  engine::Vector3 corners[4];
  static_cast<engine::ui::RectTransform*>(button->transform())->GetWorldCorners(corners);
  engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  h.Tap({at.x, at.y});
}

// A fresh assets folder that shares the game's scenes, resources and settings
// but holds no language packs, so a failed pack retrieval has no fallback.
class AssetsWithoutPacks {
 public:
  AssetsWithoutPacks() {
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("qv_startup_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(root_ / "StreamingAssets");
    for (const char* part : {"Scenes", "Resources", "settings.json"})
      fs::create_symlink(fs::path(QV_ASSETS_DIR) / part, root_ / part);
  }
  ~AssetsWithoutPacks() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  AssetsWithoutPacks(const AssetsWithoutPacks&) = delete;
  AssetsWithoutPacks& operator=(const AssetsWithoutPacks&) = delete;
  std::string dir() const { return root_.string(); }

 private:
  fs::path root_;
};

}  // namespace startup_testing
