// DummyNativeManager: a native bridge without any plugin. Every request is
// logged ("DummyNativeManager - ..."); queries answer 0 or false; an interstitial
// ends at once (its close callback runs inside the call); the web view opens the
// address with the platform's address opener (http and https only). Nothing in
// the game creates it: NativeManager always builds the AndroidManager, whose
// plugin the platform stands in for on the desktop. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "module/native/i_native_message_bridge.h"
#include "module/native/native_event.h"

namespace Pavix::Module::Native {

class DummyNativeManager : public NativeEvent, public INativeMessageBridge {
 public:
  void Awake() override;

  void MoreApp(const std::string& identifier) override;
  void ShowAppPage(const std::string& identifier) override;
  void BannerAd(const std::string& action) override;
  void InterstitialAd(const std::string& action, std::function<void()> onClosed) override;
  float GetBannerHeight() override { return static_cast<float>(_bannerPixelHeight); }
  float GetBannerHeight(float, float) override { return static_cast<float>(_bannerPixelHeight); }
  void OpenWebView(const std::string& url) override;
  void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                    float renewTime, bool isTest) override;
  int GetVersionCode() override { return 0; }
  void ShowYoutube(const std::string& url) override;
  void OpenWebAppView(const std::string& url) override;
  void ShowIntroVideo() override;
  bool IsShowConsentForm() override { return false; }
  void GdprSetting() override {}
  bool IsGdprSettingRequired() override { return false; }

  void PopupApp(const std::string& appId);

 private:
  int _bannerPixelHeight = 0;
};

}  // namespace Pavix::Module::Native
