// Test support of the scene frame: a harness on the frame's test scenes (every
// game scene name, each a camera, a GameScene "Scene" with back and skip buttons
// on "Canvas", the sound sheet of the sound demo and a scene root "Root"), with
// the shipped resources and settings; the ad policy on the stored fallback init
// reply (banners and interstitials on); analytics started; the plugin's calls.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/device/analytics.h"
#include "engine/device/java_bridge.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/game_scene.h"
#include "module/effects/screen_effect_manager.h"
#include "module/server/server_manager.h"
#include "module/services/firebase_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::Test {

inline engine::HarnessConfig SceneFrameConfig(std::vector<std::string> settings = {}) {
  engine::HarnessConfig c = FrameHarnessConfig();
  c.assetsDir = QV_TEST_DATA_DIR "/testdata/assets";
  // Nothing listens on the discard port: the init request falls back at once.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1", "analytics.start_delay_ms=0"};
  c.settings.insert(c.settings.end(), settings.begin(), settings.end());
  return c;
}

struct SceneFrameStage {
  explicit SceneFrameStage(std::vector<std::string> settings = {}) : h(SceneFrameConfig(std::move(settings))) {}

  // The ad policy's init reply: the stored fallback, which turns ads on.
  void EnableAds() {
    bool answered = false;
    Pavix::Module::Server::ServerManager::Instance()->InitRequest([&](auto) { answered = true; });
    EXPECT_TRUE(h.StepUntil([&] { return answered; }));
    EXPECT_TRUE(Pavix::Module::Server::ServerManager::Instance()->isUseLocalData);
    h.engine().Get<engine::JavaBridge>().ClearCalls();
    h.log().Clear();  // the refused connection's error line
  }
  void StartAnalytics() {
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    h.Step();
  }
  GameScene* Load(const std::string& name) {
    EXPECT_TRUE(h.LoadScene(name));
    engine::GameObject* go = h.Find("Scene");
    return go ? go->GetComponent<GameScene>() : nullptr;
  }
  // Plugin calls of the ad manager since the last clear ("showInterstitial", ...).
  std::vector<std::string> AdCalls() {
    std::vector<std::string> out;
    for (const engine::JavaCall& c : h.engine().Get<engine::JavaBridge>().calls())
      if (c.className.ends_with("AdmobManager")) out.push_back(c.method);
    return out;
  }
  int AdCount(const std::string& method) {
    int n = 0;
    for (const std::string& m : AdCalls()) n += m == method;
    return n;
  }
  std::vector<std::string> AnalyticsEvents() { return h.Events(); }
  engine::Harness h;
};

inline Pavix::Module::ScreenEffect::ScreenEffectManager& Effects() {
  return *Pavix::Module::ScreenEffect::ScreenEffectManager::Instance();
}
inline bool ProgressShown() { return Effects().LoadingProgress()->gameObject()->activeSelf(); }
inline bool SpriteShown() { return Effects().LoadingSprite()->gameObject()->activeSelf(); }
inline float FadeAlpha() { return Effects().Fade()->image()->color().a; }
inline bool Blocking() { return Effects().blockImage()->raycastTarget; }

}  // namespace Tavoli::Quilvara::Scripts::Common::Test
