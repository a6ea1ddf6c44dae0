// DesktopPlugin: the desktop stand-in of the maker's Android plugin. It registers
// the Java classes "com.pavix.plugin.Util" and "com.pavix.plugin.AdmobManager" (each
// with a static "getInstance" giving its singleton) and the player class whose
// static field "currentActivity" is the app's activity, on the JavaBridge.
//
// Every call lands in the bridge's recorder and in the log ("DEVICE: plugin ...").
// Answers go to the object "AndroidManager" as the device would send them, timed
// on unscaled time and delivered between frames. Behaviour comes from settings:
//   plugin.version_code        getVersion (default: app.version_code, else 1; never 0
//                              by default, so no start forces an update)
//   plugin.intro_video_seconds showIntroVideo: the window shows a placeholder card
//                              this long, then OnIntroVideoFinished (3; headless: at once)
//   plugin.consent_form        AdmobManager.init sends ShowConsentForm, then OnInitAdmob
//   plugin.consent_seconds       after this long (2); without the form OnInitAdmob at once
//   plugin.banner_height       addBanner: OnSuccessAddBanner with this many pixels (150)
//   plugin.banner_fails        addBanner: OnFailedAddBanner instead
//   plugin.interstitial_seconds showInterstitial: OpenInterstitial, then
//                              ClosedInterstitial after this long (1)
//   plugin.gdpr_required       isGdprSettingRequired (false)
//   plugin.country, plugin.wifi  getContury ("US"), isWifiConnected (true)
// openWebView, openWebAppView and showYoutube hand their address to the UrlOpener
// (the desktop's browser in the window; recorded headless; other schemes refused).
// Local pushes, store pages and the consent settings are only recorded and logged.
//
// Main thread only. Settings are read when a call is made, so a test can change
// them between calls.
#pragma once

#include <string>

namespace engine {

class Engine;
class JavaBridge;

class DesktopPlugin {
 public:
  static constexpr const char* kUtilClass = "com.pavix.plugin.Util";
  static constexpr const char* kAdmobClass = "com.pavix.plugin.AdmobManager";
  static constexpr const char* kPlayerClass = "com.qv.engine.PlayerActivity";
  static constexpr const char* kReceiver = "AndroidManager";

  DesktopPlugin(Engine& engine, JavaBridge& bridge);

  // A message as the plugin would send it, delivered between frames.
  void InjectMessage(const std::string& method, const std::string& text = {}, double delaySeconds = 0.0);

  // The intro video's placeholder card, for the window to draw.
  bool IntroVideoShowing() const;

 private:
  void RegisterUtil();
  void RegisterAdmob();
  void Note(const std::string& what) const;
  Engine& engine_;
  JavaBridge& bridge_;
  double introUntil_ = -1.0;
};

}  // namespace engine
