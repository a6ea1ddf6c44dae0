/*
 * Answers the plugin's Java calls on the desktop by registering class tables of closures on the
 * bridge. A call logs itself or reads a setting and returns a value at once. Where the device
 * would answer later, the closure queues a message through InjectMessage, and the bridge hands it
 * to the receiver object in a later frame. The closures hold the plugin's `this`, so the plugin
 * must stay alive at the same address for as long as the bridge can call them.
 */
#include "engine/device/desktop_plugin.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/java_bridge.h"
#include "engine/device/url_opener.h"

namespace engine {

namespace {

// The list in the form the log shows: a text "id" and a false give "id, false", and no arguments
// give an empty string between the brackets.
std::string Joined(const JavaArgs& args) {
  std::string s;
  for (const JavaValue& a : args) s += (s.empty() ? "" : ", ") + a.ToString();
  return s;
}

// A singleton-holding class: "getInstance" gives the same object every time.
JavaClassDef SingletonClass(const std::string& name) {
  JavaClassDef def;
  auto instance = std::make_shared<JavaObject>(name);
  // The closure owns the instance through its shared pointer, so the object lives as long as the
  // class definition and repeated calls compare equal.
  def.statics["getInstance"] = [instance](const JavaArgs&) { return JavaValue(instance); };
  return def;
}

}  // namespace

DesktopPlugin::DesktopPlugin(Engine& engine, JavaBridge& bridge) : engine_(engine), bridge_(bridge) {
  JavaClassDef player;
  player.staticFields["currentActivity"] = JavaValue(std::make_shared<JavaObject>("android.app.Activity"));
  bridge_.RegisterClass(kPlayerClass, std::move(player));
  RegisterUtil();
  RegisterAdmob();
}

void DesktopPlugin::Note(const std::string& what) const { Log("DEVICE: plugin " + what); }

void DesktopPlugin::InjectMessage(const std::string& method, const std::string& text, double delaySeconds) {
  bridge_.SendToGame(kReceiver, method, text, delaySeconds);
}

// The end is exclusive: a card set to end at 0.5 is gone when unscaled time reaches 0.5. The
// starting value of -1 means no card before the first call.
bool DesktopPlugin::IntroVideoShowing() const { return engine_.time().unscaledTime < introUntil_; }

void DesktopPlugin::RegisterUtil() {
  JavaClassDef def = SingletonClass(kUtilClass);
  // Calls that the device would act on elsewhere (store, browser, notifications):
  // here they are recorded by the bridge and logged.
  for (const char* m : {"init", "moreApp", "showAppPage", "showCompanyPage", "setLocalPush", "openSetting"}) {
    // Copied into a string that the closure captures by value, because the handler runs long after
    // this loop has ended.
    std::string method = m;
    def.methods[method] = [this, method](JavaObject&, const JavaArgs& a) {
      Note("Util." + method + "(" + Joined(a) + ")");
      return JavaValue();
    };
  }
  // Web views and the video channel open their address in the desktop's browser
  // through the address opener (which refuses anything but http and https).
  for (const char* m : {"openWebView", "openWebAppView", "showYoutube"}) {
    std::string method = m;
    def.methods[method] = [this, method](JavaObject&, const JavaArgs& a) {
      Note("Util." + method + "(" + Joined(a) + ")");
      UrlOpener* opener = engine_.TryGet<UrlOpener>();
      // A call without arguments passes an empty address, which the opener refuses and records.
      // The opener's result is dropped, so the caller gets null either way.
      if (opener) opener->Open(a.empty() ? std::string() : a[0].AsString());
      return JavaValue();
    };
  }
  def.methods["getVersion"] = [this](JavaObject&, const JavaArgs&) {
    const Settings& s = engine_.settings();
    // The plugin's own setting wins over the app's: with app.version_code 42 alone the answer is
    // 42, and adding plugin.version_code 7 makes it 7.
    return JavaValue(s.GetInt("plugin.version_code", s.GetInt("app.version_code", 1)));
  };
  def.methods["getContury"] = [this](JavaObject&, const JavaArgs&) {
    return JavaValue(engine_.settings().GetString("plugin.country", "US"));
  };
  def.methods["isWifiConnected"] = [this](JavaObject&, const JavaArgs&) {
    return JavaValue(engine_.settings().GetBool("plugin.wifi", true));
  };
  def.methods["showIntroVideo"] = [this](JavaObject&, const JavaArgs&) {
    // Headless takes zero seconds whatever the setting says, so the card does not show and the
    // finish message is due at the next delivery.
    double seconds = engine_.config().headless ? 0.0 : engine_.settings().GetDouble("plugin.intro_video_seconds", 3.0);
    introUntil_ = engine_.time().unscaledTime + seconds;
    Note("Util.showIntroVideo(): the intro card shows for " + std::to_string(seconds) + " s");
    InjectMessage("OnIntroVideoFinished", {}, seconds);
    return JavaValue();
  };
  bridge_.RegisterClass(kUtilClass, std::move(def));
}

void DesktopPlugin::RegisterAdmob() {
  JavaClassDef def = SingletonClass(kAdmobClass);
  for (const char* m : {"showBannerView", "hideBannerView", "loadInterstitial", "gdprSetting"}) {
    std::string method = m;
    def.methods[method] = [this, method](JavaObject&, const JavaArgs& a) {
      Note("AdmobManager." + method + "(" + Joined(a) + ")");
      return JavaValue();
    };
  }
  def.methods["init"] = [this](JavaObject&, const JavaArgs& a) {
    Note("AdmobManager.init(" + Joined(a) + ")");
    // Stays zero without the consent form. With it, both messages are queued in this call and only
    // their due times separate them, by 2 seconds by default.
    double wait = 0.0;
    if (engine_.settings().GetBool("plugin.consent_form", false)) {
      InjectMessage("ShowConsentForm");
      wait = engine_.settings().GetDouble("plugin.consent_seconds", 2.0);
    }
    InjectMessage("OnInitAdmob", {}, wait);
    return JavaValue();
  };
  def.methods["addBanner"] = [this](JavaObject&, const JavaArgs& a) {
    Note("AdmobManager.addBanner(" + Joined(a) + ")");
    // One call gives exactly one of the two answers; the height travels as text, such as "150".
    if (engine_.settings().GetBool("plugin.banner_fails", false))
      InjectMessage("OnFailedAddBanner", "no fill (desktop stand-in)");
    else
      InjectMessage("OnSuccessAddBanner", std::to_string(engine_.settings().GetInt("plugin.banner_height", 150)));
    return JavaValue();
  };
  def.methods["showInterstitial"] = [this](JavaObject&, const JavaArgs& a) {
    Note("AdmobManager.showInterstitial(" + Joined(a) + ")");
    // Both messages are queued now. If the setting is 0 they fall due together, and the bridge's
    // send order still puts the opening first.
    InjectMessage("OpenInterstitial", "desktop stand-in");
    InjectMessage("ClosedInterstitial", "desktop stand-in", engine_.settings().GetDouble("plugin.interstitial_seconds", 1.0));
    return JavaValue();
  };
  def.methods["isGdprSettingRequired"] = [this](JavaObject&, const JavaArgs&) {
    return JavaValue(engine_.settings().GetBool("plugin.gdpr_required", false));
  };
  bridge_.RegisterClass(kAdmobClass, std::move(def));
}

}  // namespace engine
