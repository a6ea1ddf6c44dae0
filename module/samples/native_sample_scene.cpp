/*
 * Sets the interstitial id and ties each button to one call of the native bridge. The id is stored
 * before a button is bound, so it is in place for the first press.
 */
#include "module/samples/native_sample_scene.h"

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "module/native/native_manager.h"

namespace {

using Pavix::Module::Native::NativeManager;

// Gives an empty string when there is no current engine.
std::string Setting(const char* key) {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->settings().GetString(key) : std::string();
}

void Bind(const engine::Ref<engine::ui::Button>& button, const engine::Object* owner, std::function<void()> call) {
  if (engine::ui::Button* b = button.Get()) b->onClick.AddListener(std::move(call), owner);
}

}  // namespace

void SampleScene::Start() {
  NativeManager::INTERSTITIAL_ID = Setting("ads.test.aos_interstitial_id");
  // The closure looks the setting up at each press, so a value changed after Start is the one
  // sent.
  Bind(btnWebView, this, [] { NativeManager::NativeBridge()->OpenWebView(Setting(kWebViewUrlKey)); });
  Bind(btnSetPush, this, [] {
    NativeManager::NativeBridge()->SetLocalPush("abc1234", "타볼리", "안녕하세요 반가워요.", 80000, 60000, false);
  });
  Bind(btnInterstitial, this, [] { NativeManager::NativeBridge()->InterstitialAd("on", [] {}); });
  Bind(btnPopup, this, [] { NativeManager::NativeBridge()->ShowAppPage(Setting(kAppPageIdKey)); });
  Bind(btnYoutube, this, [] { NativeManager::NativeBridge()->ShowYoutube(Setting(kYoutubeUrlKey)); });
  Bind(btnWebAppView, this, [] { NativeManager::NativeBridge()->OpenWebAppView(Setting(kWebAppUrlKey)); });
}
