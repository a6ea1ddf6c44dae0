// AndroidManager: the native bridge on the plugin's Java classes.
//
// Lives on the persistent object "AndroidManager" (NativeManager creates it). At
// creation it takes the app's activity from the platform's player class and the
// plugin singletons of "com.pavix.plugin.Util" and "com.pavix.plugin.AdmobManager",
// and initialises both. Each request becomes one method call on one of them; a
// missing plugin object turns the request into nothing, an error line, or 0 /
// false (see each operation). The plugin answers with string messages to this
// object (the methods under "Messages"), delivered on the main thread between
// frames; the type registry binds them by name (RegisterNativeTypes).
//
// Interstitials: the close callback of the last "on" request is kept until the
// plugin's ClosedInterstitial runs it, once. Without the plugin's ad object no
// close message can come, so the callback runs at once (callers wait for it).
// Unit ids: the configured NativeManager ids, or the ad network's Android test
// ids when the configured one is empty or the build is a debug build.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/device/java_bridge.h"
#include "module/native/i_native_message_bridge.h"
#include "module/native/native_event.h"

namespace Pavix::Module::Native {

class AndroidManager : public NativeEvent, public INativeMessageBridge {
 public:
  struct AdmobStatus {
    static constexpr bool Release = false;
    static constexpr bool Debug = true;
  };

  void Awake() override;

  void MoreApp(const std::string& identifier) override;
  void ShowAppPage(const std::string& identifier) override;
  void BannerAd(const std::string& action) override;
  void InterstitialAd(const std::string& action, std::function<void()> onClosed) override;
  float GetBannerHeight() override;
  float GetBannerHeight(float unitHeight, float screenHeight) override;
  void OpenWebView(const std::string& url) override;
  void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                    float renewTime, bool isTest) override;
  int GetVersionCode() override;
  void ShowYoutube(const std::string& url) override;
  void OpenWebAppView(const std::string& url) override;
  void ShowIntroVideo() override;
  bool IsShowConsentForm() override { return _isShowConsentForm; }
  void GdprSetting() override;
  bool IsGdprSettingRequired() override;

  // Further Util calls that no flow of the game uses.
  std::string GetContury();
  void ShowCompanyPage();
  void ShowAppPage();
  bool IsWifiConnected();
  void OpenSetting();

  // Messages from the plugin.
  void ShowConsentForm(const std::string& text);
  void OnInitAdmob(const std::string& text);
  void OnSuccessAddBanner(const std::string& bannerHeight);
  void OnAdBannerOpen(const std::string& bannerHeight);
  void BannerHeight(const std::string& height);
  void OnFailedAddBanner(const std::string& msg);
  void OnAdBannerClicked(const std::string& msg);
  void OnAdBannerClosed(const std::string& msg);
  void OpenInterstitial(const std::string& msg);
  void ClosedInterstitial(const std::string& msg);
  void OnIntroVideoFinished();

 private:
  static std::string BannerUnitId();
  static std::string InterstitialUnitId();

  int _bannerPixelHeight = 0;
  std::shared_ptr<engine::JavaObject> _mainActivity;
  std::shared_ptr<engine::JavaObject> _utilInstance;
  std::shared_ptr<engine::JavaObject> _admobManagerInstance;
  std::function<void()> _interstitialAdClosed;
  bool _isShowConsentForm = false;
};

// A whole number as the plugin writes it ("135", " -2 "); false for anything else.
bool ParseWholeNumber(const std::string& text, int& out);

}  // namespace Pavix::Module::Native
