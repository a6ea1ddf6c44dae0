// INativeMessageBridge: everything the game asks of the maker's native plugin.
//
// Implemented by AndroidManager (the plugin reached through the platform's Java
// bridge) and DummyNativeManager (no plugin: it logs and answers 0 or false).
// Reached through NativeManager::NativeBridge(). Main thread only; answers that
// come later (an interstitial closed) arrive as messages between frames.
#pragma once

#include <functional>
#include <string>

namespace Pavix::Module::Native {

class INativeMessageBridge {
 public:
  virtual ~INativeMessageBridge() = default;

  // Store page of another app / of an app (identifier: its package name).
  virtual void MoreApp(const std::string& identifier) = 0;
  virtual void ShowAppPage(const std::string& identifier) = 0;
  // "on" shows the banner, "off" hides it; any other text does nothing.
  virtual void BannerAd(const std::string& action) = 0;
  // "on" shows an interstitial and calls onClosed once it has been closed.
  virtual void InterstitialAd(const std::string& action, std::function<void()> onClosed) = 0;
  // The banner's height in world units for the main camera, or for a view whose
  // half height is unitHeight units on a screen screenHeight pixels high.
  virtual float GetBannerHeight() = 0;
  virtual float GetBannerHeight(float unitHeight, float screenHeight) = 0;
  virtual void OpenWebView(const std::string& url) = 0;
  virtual void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents,
                            float duration, float renewTime, bool isTest) = 0;
  virtual int GetVersionCode() = 0;
  virtual void ShowYoutube(const std::string& url) = 0;
  virtual void OpenWebAppView(const std::string& url) = 0;
  virtual void ShowIntroVideo() = 0;
  // The ad network's consent form is on screen.
  virtual bool IsShowConsentForm() = 0;
  virtual void GdprSetting() = 0;
  virtual bool IsGdprSettingRequired() = 0;
};

}  // namespace Pavix::Module::Native
