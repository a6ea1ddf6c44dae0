/*
 * Passes game requests to two Java singletons of the plugin and turns the plugin's string messages
 * into state and callbacks. Awake fetches and initialises both objects; the ad object's
 * OnInitAdmob message then starts loading the banner and the interstitial. Banner messages store a
 * height in pixels, which GetBannerHeight converts to world units. InterstitialAd stores a
 * callback that ClosedInterstitial later takes out and runs.
 */
#include "module/native/android_manager.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/desktop_plugin.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "module/core/push_data.h"
#include "module/native/constant.h"
#include "module/native/native_manager.h"

namespace Pavix::Module::Native {

namespace {
constexpr const char* kUtilClass = "com.pavix.plugin.Util";
constexpr const char* kAdmobClass = "com.pavix.plugin.AdmobManager";

// The result can be null when the plugin class is missing, which is why the uses below test the
// pointer before calling.
std::shared_ptr<engine::JavaObject> PluginInstance(const char* className) {
  return engine::JavaClass(className).CallStatic("getInstance").AsObject();
}

// A call on a plugin object that does nothing when the object is missing.
template <class... A>
void CallIfPresent(const std::shared_ptr<engine::JavaObject>& object, const char* method, A&&... args) {
  if (object) object->Call(method, std::forward<A>(args)...);
}

// The configured unit id, or the test id when it is empty or the build is a debug one.
std::string UnitId(const std::string& configured, const std::string& testId) {
  // The condition is the whole "empty or debug" expression. A configured "real" is therefore used
  // in a release build but gives way to the test id in a debug build.
  return configured.empty() || engine::Application::isDebugBuild() ? testId : configured;
}
}  // namespace

bool ParseWholeNumber(const std::string& text, int& out) {
  // Blanks are trimmed by moving two indexes, without copying the text. The characters are cast to
  // unsigned char because isspace is undefined for negative values.
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // std::from_chars accepts a leading minus but no plus, so " +7 " is cut down to "7" first.
  if (begin < end && text[begin] == '+') ++begin;
  // Reached for an empty text, blanks only, or a lone "+".
  if (begin == end) return false;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // The error code covers text without digits and values outside int, such as "99999999999". The
  // pointer check refuses leftovers: "12x" stops at the x and "1.5" at the point. The caller's
  // variable is written only after both checks pass.
  if (ec != std::errc() || ptr != text.data() + end) return false;
  out = value;
  return true;
}

void AndroidManager::Awake() {
  engine::Log("AndroidManager - Awake()");
  engine::Log("AndroidManager - Init()");
  // Fetched before the plugin objects are initialised, since both init calls hand the activity
  // over.
  _mainActivity = engine::JavaClass(engine::DesktopPlugin::kPlayerClass).GetStatic("currentActivity").AsObject();
  _utilInstance = PluginInstance(kUtilClass);
  _admobManagerInstance = PluginInstance(kAdmobClass);
  // The two objects are tested separately, so a missing one does not keep the other from being
  // initialised.
  if (_utilInstance) {
    engine::Log("UtilInit() Call native android-method Init");
    _utilInstance->Call("init", _mainActivity);
  }
  if (_admobManagerInstance) {
    engine::Log("AdmobInit() Call android-native method Init");
    _admobManagerInstance->Call("init", _mainActivity, AdmobStatus::Release);
  }
}

// The id is worked out on each call, so a change to NativeManager::BANNER_ID counts from the next
// request on.
std::string AndroidManager::BannerUnitId() {
  std::string id = UnitId(NativeManager::BANNER_ID, Constant::AosAdmob::BANNER_ID_FOR_TEST());
  engine::Log("BannerId : " + id);
  return id;
}

std::string AndroidManager::InterstitialUnitId() {
  std::string id = UnitId(NativeManager::INTERSTITIAL_ID, Constant::AosAdmob::INTERSTITIAL_FOR_TEST());
  engine::Log("InterstitialId : " + id);
  return id;
}

void AndroidManager::MoreApp(const std::string& identifier) {
  CallIfPresent(_utilInstance, "moreApp", identifier);
}

void AndroidManager::ShowAppPage(const std::string& identifier) {
  CallIfPresent(_utilInstance, "showAppPage", identifier);
}

void AndroidManager::BannerAd(const std::string& action) {
  // The match is exact and case-sensitive: "ON" or an empty action does nothing.
  if (action == "on") CallIfPresent(_admobManagerInstance, "showBannerView");
  else if (action == "off") CallIfPresent(_admobManagerInstance, "hideBannerView");
}

void AndroidManager::InterstitialAd(const std::string& action, std::function<void()> onClosed) {
  // With another action, onClosed is neither stored nor run.
  if (action != "on") return;
  if (!_admobManagerInstance) {
    engine::LogError(">> _admobManagerInstance is Null");
    // No close message will ever come; end the caller's wait now.
    if (onClosed) onClosed();
    return;
  }
  // Stored before the Java call so that the close message finds it. A callback still waiting from
  // an earlier request is overwritten and will not run.
  _interstitialAdClosed = std::move(onClosed);
  _admobManagerInstance->Call("showInterstitial", InterstitialUnitId());
}

float AndroidManager::GetBannerHeight() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    engine::LogWarning("NATIVE: GetBannerHeight() without a main camera gives 0");
    return 0.0f;
  }
  // The orthographic size is half the height of the camera's view, which is what the overload
  // below expects as unitHeight.
  return GetBannerHeight(cam->orthographicSize(), static_cast<float>(engine::Screen::height()));
}

float AndroidManager::GetBannerHeight(float unitHeight, float screenHeight) {
  // Keeps the division below from running with a zero or negative height.
  if (screenHeight <= 0.0f) return 0.0f;
  // The view is twice unitHeight high, and the banner takes its share of the screen's pixels: 2 *
  // 3.6 * 135 / 1080 = 0.9 units.
  return 2.0f * unitHeight * static_cast<float>(_bannerPixelHeight) / screenHeight;
}

void AndroidManager::OpenWebView(const std::string& url) {
  if (!_utilInstance) {
    engine::LogError("_utilInstance is Null");
    return;
  }
  _utilInstance->Call("openWebView", url);
}

void AndroidManager::SetLocalPush(const std::string& key, const std::string& title, const std::string& contents,
                                  float duration, float renewTime, bool isTest) {
  if (!_utilInstance) return;
  // The Java method takes a single string, so all six values travel as one JSON object.
  std::string json = Core::PushData(key, title, contents, duration, renewTime, isTest).SaveToJson();
  engine::Log("Json Data >> " + json);
  _utilInstance->Call("setLocalPush", json);
}

int AndroidManager::GetVersionCode() {
  // Zero is the result without the Util object and also the default handed to the conversion, so
  // callers can read it as "version unknown".
  int version = _utilInstance ? _utilInstance->Call("getVersion").AsInt(0) : 0;
  engine::Log("version : " + std::to_string(version));
  return version;
}

void AndroidManager::ShowYoutube(const std::string& url) {
  CallIfPresent(_utilInstance, "showYoutube", url);
}

void AndroidManager::OpenWebAppView(const std::string& url) {
  CallIfPresent(_utilInstance, "openWebAppView", url);
}

void AndroidManager::ShowIntroVideo() {
  if (!_utilInstance) {
    engine::LogError("_utilInstance is Null");
    return;
  }
  _utilInstance->Call("showIntroVideo");
}

void AndroidManager::GdprSetting() {
  CallIfPresent(_admobManagerInstance, "gdprSetting");
}

bool AndroidManager::IsGdprSettingRequired() {
  return _admobManagerInstance ? _admobManagerInstance->Call("isGdprSettingRequired").AsBool(false) : false;
}

std::string AndroidManager::GetContury() {
  engine::Log("GetContury");
  // "AOS" serves both as the result without the Util object and as the conversion's default.
  return _utilInstance ? _utilInstance->Call("getContury").AsString("AOS") : std::string("AOS");
}

void AndroidManager::ShowCompanyPage() {
  engine::Log("ShowCompanyPage");
  CallIfPresent(_utilInstance, "showCompanyPage");
}

// Uses the same Java method name as the overload with an identifier, but passes no argument.
void AndroidManager::ShowAppPage() {
  engine::Log("ShowAppPage");
  CallIfPresent(_utilInstance, "showAppPage");
}

bool AndroidManager::IsWifiConnected() {
  engine::Log("IsWifiConnected");
  return _utilInstance ? _utilInstance->Call("isWifiConnected").AsBool(false) : false;
}

void AndroidManager::OpenSetting() {
  engine::Log("OpenSetting");
  CallIfPresent(_utilInstance, "openSetting");
}

// The flag stays set until OnInitAdmob clears it; the message text is not used.
void AndroidManager::ShowConsentForm(const std::string&) { _isShowConsentForm = true; }

// The flag is cleared before the null check, so the consent state ends even without an ad object.
// Banner and interstitial are requested here and not in Awake, because the ad object answers its
// init with this message.
void AndroidManager::OnInitAdmob(const std::string&) {
  _isShowConsentForm = false;
  if (!_admobManagerInstance) return;
  _admobManagerInstance->Call("addBanner", BannerUnitId());
  _admobManagerInstance->Call("loadInterstitial", InterstitialUnitId());
}

void AndroidManager::OnSuccessAddBanner(const std::string& bannerHeight) {
  engine::Log("OnSuccessAddBanner => bannerHeight : " + bannerHeight);
  BannerHeight(bannerHeight);
}

void AndroidManager::OnAdBannerOpen(const std::string& bannerHeight) {
  engine::Log("OnAdBannerOpen => bannerHeight : " + bannerHeight);
  BannerHeight(bannerHeight);
}

// Text that is not a whole number keeps the last height: after "135", the message "abc" leaves 135
// in place.
void AndroidManager::BannerHeight(const std::string& height) {
  int value = 0;
  if (ParseWholeNumber(height, value)) _bannerPixelHeight = value;
}

void AndroidManager::OnFailedAddBanner(const std::string& msg) {
  engine::Log("OnFailedAddBanner => msg : " + msg);
  // Zero makes GetBannerHeight return 0, so a layout keeps no space for a banner that failed to
  // load.
  BannerHeight("0");
}

void AndroidManager::OnAdBannerClicked(const std::string& msg) { engine::Log("OnAdBannerClicked => msg : " + msg); }

void AndroidManager::OnAdBannerClosed(const std::string& msg) { engine::Log("OnAdBannerClosed => msg : " + msg); }

void AndroidManager::OpenInterstitial(const std::string& msg) {
  engine::Log("OpenInterstitial() Called by native android :" + msg);
}

// Taking the callback out leaves the field empty, so a second close message finds nothing and only
// writes a log line. The same happens when the request came with a null callback.
void AndroidManager::ClosedInterstitial(const std::string& msg) {
  engine::Log("ClosedInterstitial() Called by native android :" + msg);
  // Taken out before it runs, so a callback that asks for the next interstitial
  // keeps its own close callback.
  std::function<void()> closed = std::exchange(_interstitialAdClosed, nullptr);
  if (closed) closed();
  else engine::Log("_interstitialAdClosed event null");
}

void AndroidManager::OnIntroVideoFinished() { RaiseIntroVideoEvent(); }

}  // namespace Pavix::Module::Native
