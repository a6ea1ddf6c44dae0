/*
 * Turns the bridge's requests into log lines, with no plugin behind them. Two go further: the
 * interstitial runs its close callback, and the web view hands its address to the platform.
 */
#include "module/native/dummy_native_manager.h"

#include "engine/core/log.h"
#include "engine/device/application.h"

namespace Pavix::Module::Native {

void DummyNativeManager::Awake() {
  engine::Log("DummyNativeManager - Awake()");
  engine::Log("DummyNativeManager - Init()");
}

void DummyNativeManager::MoreApp(const std::string& identifier) {
  engine::Log("DummyNativeManager - MoreApp() " + identifier);
}

void DummyNativeManager::ShowAppPage(const std::string& identifier) {
  engine::Log("DummyNativeManager - ShowAppPage() " + identifier);
}

void DummyNativeManager::BannerAd(const std::string& action) {
  engine::Log("DummyNativeManager - BannerAd() " + action);
}

// onClosed runs before this returns, so a caller must have its own state ready before it makes the
// request.
void DummyNativeManager::InterstitialAd(const std::string& action, std::function<void()> onClosed) {
  engine::Log("DummyNativeManager - InterstitialAd() " + action);
  // Calling an empty std::function throws, so the check lets a caller pass no callback.
  if (onClosed) onClosed();
}

void DummyNativeManager::OpenWebView(const std::string& url) {
  engine::Log("DummyNativeManager - OpenWebView() " + url);
  engine::Application::OpenURL(url);
}

// The parameters are unnamed because none is used: nothing is scheduled.
void DummyNativeManager::SetLocalPush(const std::string&, const std::string&, const std::string&, float, float, bool) {
  engine::Log("DummyNativeManager - SetLocalPush()");
}

void DummyNativeManager::ShowYoutube(const std::string& url) {
  engine::Log("DummyNativeManager - ShowYoutube(" + url + ")");
}

void DummyNativeManager::OpenWebAppView(const std::string& url) {
  engine::Log("DummyNativeManager - OpenWebAppView(" + url + ")");
}

void DummyNativeManager::ShowIntroVideo() { engine::Log("DummyNativeManager - ShowIntroVideo()"); }

// Not part of INativeMessageBridge, so it can be called only through this concrete type.
void DummyNativeManager::PopupApp(const std::string& appId) {
  engine::Log("DummyNativeManager - PopupApp(" + appId + ")");
}

}  // namespace Pavix::Module::Native
