/*
 * Takes the splash to the next scene along two paths that must both finish: a minimum display
 * time, and a chain of internet check, init request, language bundle and server checks. Each path
 * sets its own flag and calls LoadNextScene, which goes on once both flags are set and asks for
 * consent first where it is needed. A failed request or bundle, maintenance or a required update
 * ends the chain in a popup whose button quits the app.
 */
#include "scenes/startup/splash_scene.h"

#include <array>
#include <charconv>
#include <optional>

#include "engine/core/asset.h"
#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/data/json_record.h"
#include "engine/device/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/text/arabic_shaper.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "module/localize/localize_resource_manager.h"
#include "module/native/native_manager.h"
#include "module/popup/popup_extension.h"
#include "module/popup/popup_manager.h"
#include "module/server/server_manager.h"
#include "module/services/check_internet_connect.h"
#include "module/services/firebase_manager.h"
#include "scenes/startup/loading_bar_data.h"
#include "scenes/startup/privacy_policy_scene.h"

namespace Pavix::Module::CommonScene {

using Localize::LocalizeResourceManager;
using Popup::PopupBase;
using Popup::PopupManager;
using Server::InitResponse;
using Server::ServerManager;

namespace {

Localize::LocalizeResourceManager& Texts() { return *LocalizeResourceManager::Instance(); }
Native::INativeMessageBridge& Bridge() { return *Native::NativeManager::NativeBridge(); }

// A dotted version of two to four non-negative whole numbers; a component the
// text does not give is -1, so it ranks below any that is given ("1.2" < "1.2.0").
using Version = std::array<int, 4>;

// Accepts only complete versions: "1.2.3" gives {1, 2, 3, -1}, while "1", "1..2", "1.2." and
// "1.2a" give nothing. A number too large for int is refused too.
std::optional<Version> ParseVersion(const std::string& text) {
  Version v{-1, -1, -1, -1};
  size_t count = 0;
  size_t at = 0;
  while (true) {
    // Tested before parsing, so a fifth component is refused instead of being written past the
    // array.
    if (count == v.size()) return std::nullopt;
    const size_t dot = text.find('.', at);
    const size_t end = dot == std::string::npos ? text.size() : dot;
    if (end == at) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // refuses "2a".
    if (ec != std::errc() || ptr != text.data() + end || value < 0) return std::nullopt;
    v[count++] = value;
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return v;
}

std::string TwoDigits(int n) { return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n); }

// The popup buttons of a failed start: they hold nothing of the scene, since
// ending the app is right whether or not the splash is still there.
void QuitApp(PopupBase*) { engine::Application::Quit(); }

// Takes null, because the popup makers it is used with may return none.
void HideExit(PopupBase* popup) {
  if (popup) popup->SetActiveExitButton(false);
}

}  // namespace

// Replaces "{0}", "{1}" and so on with the argument of that index: "{1}-{0}" with a and b gives
// "b-a". Anything else in braces, or an index with no argument, is copied unchanged. Inserted text
// is not scanned again, so braces inside an argument stay as they are.
std::string FormatIndexed(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i + 1);
      // Needs at least one character between the braces and allows three at most, so "{}" and
      // "{1000}" are left as text.
      if (close != std::string::npos && close > i + 1 && close - i <= 4) {
        size_t index = 0;
        auto [ptr, ec] = std::from_chars(format.data() + i + 1, format.data() + close, index);
        if (ec == std::errc() && ptr == format.data() + close && index < args.size()) {
          out += args[index];
          // The loop's own increment then steps past the closing brace.
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

void SplashScene::Awake() {
  _isStart = false;
  _isBundleLoading = false;
  ApplyLoadingBarData();
  if (engine::SpriteRenderer* back = bg.Get())
    back->SetSprite(engine::Resources::Load<engine::Sprite>(BACKGROUND_PATH));
  ServerManager::Instance()->SetShowLog(engine::Application::isDebugBuild());
  // The minimum time runs from here, alongside the internet check and not after it.
  StartCoroutine(CMinimumTime());
  if (CheckInternetConnect* check = GetComponent<CheckInternetConnect>())
    check->onInternetConnectChecked.AddListener([this] { OnInternetConnectOk(); }, this);
  else
    engine::LogError("STARTUP: the splash has no internet check on its object; it never leaves");
}

void SplashScene::ApplyLoadingBarData() {
  // Starts with the white defaults, so a missing or unreadable resource still gives usable
  // colours.
  LoadingBarData data;
  if (auto text = engine::Resources::Load<engine::TextAsset>(LOADING_BAR_DATA_PATH)) {
    engine::data::Result<LoadingBarData> read = engine::data::FromJson<LoadingBarData>(text->text());
    if (read) data = std::move(read).value();
    else engine::LogWarning(std::string("STARTUP: ") + LOADING_BAR_DATA_PATH + " is unreadable; the bar stays white");
  } else {
    engine::LogWarning(std::string("STARTUP: no ") + LOADING_BAR_DATA_PATH + "; the bar stays white");
  }
  if (engine::ui::Image* back = loadingbarBack.Get()) back->SetColor(data.background.ToColor());
  if (engine::ui::Image* front = loadingbarFront.Get()) front->SetColor(data.bar.ToColor());
  if (engine::ui::Slider* slider = loadingBar.Get()) {
    // Bundle progress is later passed to the slider unscaled, so the range is fixed at 0 to 1
    // here.
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    slider->SetValue(0.0f);
  }
}

engine::Routine SplashScene::CMinimumTime() {
  engine::WaitForSeconds wait(MIN_SECONDS);
  co_await wait;
  _isStart = true;
  // If the bundle is not ready yet this call returns at once, and the call in OnBundleResult makes
  // the move instead.
  LoadNextScene();
}

void SplashScene::OnInternetConnectOk() {
  // Each event starts a new request; the _left flag keeps several finished chains from leaving
  // more than once.
  StartCoroutine(CInitRequestToServer([this](bool initSuccess) { OnInitResult(initSuccess); }));
}

engine::Routine SplashScene::CInitRequestToServer(std::function<void(bool)> callback) {
  // The flag is shared: the reply may come after this routine has stopped.
  auto answered = std::make_shared<bool>(false);
  // The callback only marks that an answer came; the reply itself is read from the server manager
  // below.
  ServerManager::Instance()->InitRequest(
      engine::BindTo(this, [answered](std::shared_ptr<const InitResponse>) { *answered = true; }));
  // The request is on its way while the plugin's consent form is open.
  engine::WaitWhile consentForm([] { return Bridge().IsShowConsentForm(); });
  co_await consentForm;
  engine::WaitUntil reply([answered] { return *answered; });
  co_await reply;
  const std::shared_ptr<const InitResponse>& res = ServerManager::Instance()->initResponse();
  // success is text, so only the exact word "true" counts. A missing reply is a failure.
  if (callback) callback(res && res->success == "true");
}

void SplashScene::OnInitResult(bool initSuccess) {
  if (!initSuccess) {
    ShowExceptionPopup();
    return;
  }
  Texts().LoadBundleProcess(
      engine::BindTo(this,
                     [this](float progress) {
                       if (engine::ui::Slider* slider = loadingBar.Get()) slider->SetValue(progress);
                     }),
      engine::BindTo(this, [this](bool success, std::shared_ptr<Localize::bundleRequestError> error) {
        OnBundleResult(success, error);
      }));
}

void SplashScene::OnBundleResult(bool success, const std::shared_ptr<Localize::bundleRequestError>& error) {
  if (engine::ui::Image* back = loadingbarBack.Get()) back->gameObject()->SetActive(false);
  if (engine::ui::Image* front = loadingbarFront.Get()) front->gameObject()->SetActive(false);
  if (!success) {
    // The error may be null or carry no message; both cases fall back to the default text.
    std::string message = error ? error->GetErrorStringOrEmpty() : std::string();
    if (message.empty()) message = Localize::bundleRequestError::GetDefaultError();
    ShowBundleLoadExceptionPopup(message, "confirm");
    return;
  }
  if (!Texts().LoadTextDataFromBundle(STRING_TABLE))
    engine::LogWarning(std::string("STARTUP: the string table ") + STRING_TABLE + " was read in part; going on");

  ServerManager* server = ServerManager::Instance();
  // A copy of the shared pointer, so the reply stays alive through the checks even if the manager
  // replaces its own.
  const std::shared_ptr<const InitResponse> res = server->initResponse();
  if (res && !server->isUseLocalData) {
    // Maintenance is tested before the update, so when both apply only the maintenance popup
    // shows. Local pushes are set up only when neither stops the start.
    if (IsMaintenance(*res)) {
      // These pointers are not tested again, because IsMaintenance returns true only when each of
      // them is set.
      ShowMaintenancePopup(res->data->init->maintenance_info->end_date);
      return;
    }
    if (IsForceUpdate(*res)) {
      ShowForceUpdatePopup(*res);
      return;
    }
    SetLocalPush(*res);
  }
  // Despite its name, the flag turns true only when the bundle has loaded and the server checks
  // have passed.
  _isBundleLoading = true;
  LoadNextScene();
}

bool SplashScene::IsMaintenance(const InitResponse& initRes) {
  if (!initRes.data || !initRes.data->init) return false;
  const Server::Init& init = *initRes.data->init;
  if (init.maintenance != 1 || !init.maintenance_info) return false;
  const int64_t now = ServerManager::Instance()->CurrentTimeMS();
  // The start counts and the end does not: with 1000 to 2000, a time of 1000 is under maintenance
  // and 2000 is not.
  return init.maintenance_info->start_date <= now && now < init.maintenance_info->end_date;
}

bool SplashScene::IsForceUpdate(const InitResponse& initRes) {
  if (!initRes.data || !initRes.data->init) return false;
  const Server::Init& init = *initRes.data->init;
  if (Bridge().GetVersionCode() < init.force_code) return true;
  const std::optional<Version> app = ParseVersion(engine::Application::version());
  const std::optional<Version> forced = ParseVersion(init.force_version);
  // Components compare as numbers from left to right, so "1.9.0" is below "1.10.0". If either text
  // cannot be parsed, only the version code above can force the update.
  return app && forced && *app < *forced;
}

void SplashScene::ShowExceptionPopup() {
  engine::LogWarning("STARTUP: the init request found no accepted reply");
  // The string table is not loaded at this point, so the texts come from the default strings.
  HideExit(PopupManager::Instance()->Extension().CreateRPCExceptionOrNull(
      Texts().GetDefaultStringByKey("unknown_error"), Texts().GetDefaultStringByKey("confirm"), QuitApp, -1, false));
}

void SplashScene::ShowBundleLoadExceptionPopup(const std::string& message, const std::string& button) {
  engine::LogWarning("STARTUP: the language pack failed: " + message);
  HideExit(PopupManager::Instance()->Extension().CreateServiceExceptionOrNull(message, button, QuitApp, -1, false));
}

std::string SplashScene::MaintenanceText(const std::string& format, int64_t endMilliSec) {
  const engine::Time::Date end = engine::Time::LocalDateAt(endMilliSec);
  // The format picks the parts by index, from {0} for the year to {4} for the minute, so each
  // language can order them its own way. For 5 March at 9:07, "{2}.{1} {3}:{4}" gives "05.03
  // 09:07".
  return FormatIndexed(format, {std::to_string(end.year), TwoDigits(end.month), TwoDigits(end.day),
                                TwoDigits(end.hour), TwoDigits(end.minute)});
}

void SplashScene::ShowMaintenancePopup(int64_t endMilliSec) {
  engine::Log("STARTUP: the game server is under maintenance until " + std::to_string(endMilliSec));
  std::string text = MaintenanceText(Texts().GetStringByKey("maintenance"), endMilliSec);
  // Shaped after the date is filled in, so the shaper sees the whole sentence.
  if (Texts().isUseArabic) text = engine::text::ShapeArabic(text);
  HideExit(PopupManager::Instance()->Extension().CreateServiceExceptionOrNull(
      text, Texts().GetStringByKey("confirm"), QuitApp, -1, false));
}

void SplashScene::ShowForceUpdatePopup(const InitResponse& initRes) {
  std::string link = initRes.data && initRes.data->init ? initRes.data->init->store_link : std::string();
  if (link.empty()) link = engine::Engine::Current()->settings().GetString(kStoreLinkKey);
  engine::Log("STARTUP: an update is required; the store link is " + link);
  HideExit(PopupManager::Instance()->Extension().CreateNotificationOrNull(
      Texts().GetStringByKey("update_latest"), Texts().GetStringByKey("confirm"),
      [link](PopupBase*) {
        engine::Application::OpenURL(link);
        engine::Application::Quit();
      },
      -1, false));
}

void SplashScene::SetLocalPush(const InitResponse& initRes) {
  if (!initRes.data) return;
  for (const Server::LocalPush& push : initRes.data->localpush) {
    // An entry whose key is empty or "0" is skipped; the others are still passed on.
    if (push.tbl_key.empty() || push.tbl_key == "0") continue;
    Bridge().SetLocalPush(push.tbl_key, push.title, push.text, static_cast<float>(push.duration),
                          static_cast<float>(push.renew_time), false);
  }
}

void SplashScene::LoadNextScene() {
  if (!_isStart || !_isBundleLoading || _left) return;
  // Set before the consent question, so a later call cannot open a second popup while the first
  // waits for an answer.
  _left = true;
  const std::shared_ptr<const InitResponse> res = ServerManager::Instance()->initResponse();
  const bool asks = res && res->data && res->data->personalInfoGet == 1;
  // Leaves directly when the reply does not ask for consent, when a non-zero answer is stored, or
  // when the plugin reports that its GDPR setting is required.
  if (!asks || engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id, 0) != 0 || Bridge().IsGdprSettingRequired()) {
    Leave();
    return;
  }
  OpenConsentPopup(*res->data);
}

void SplashScene::OpenConsentPopup(const Server::InitData& data) {
  const std::string terms = FormatIndexed(Texts().GetDefaultStringByKey("terms"), {data.service_url, data.privacy_url});
  PopupBase* popup = PopupManager::Instance()->Extension().CreatePrivacyPolicyOrNull(
      Texts().GetDefaultStringByKey("notice"), terms, Texts().GetDefaultStringByKey("confirm"),
      engine::BindTo(this,
                     [this](PopupBase*) {
                       // A second press would otherwise load the scene and report the event again.
                       if (_consentGiven) return;
                       _consentGiven = true;
                       PopupManager::Instance()->DestroyPopup();
                       Leave();
                       // The same key as the stand-alone consent scene, so consent given there
                       // also skips this popup. It is stored even if Leave finds no scene name.
                       engine::PlayerPrefs::SetInt(PrivacyPolicyScene::Id, 1);
                       FirebaseManager::Instance()->GameEntry(CONSENT_EVENT);
                     }),
      -1, false);
  // Nothing is stored on this path, so the question can come again at the next start.
  if (!popup) {
    engine::LogError("STARTUP: the consent popup could not be made; leaving without it");
    Leave();
    return;
  }
  popup->SetActiveExitButton(false);
}

void SplashScene::Leave() {
  // By now LoadNextScene has set _left, so its later calls do not try again.
  if (nextScene.empty()) {
    engine::LogError("STARTUP: the splash names no next scene; it stays");
    return;
  }
  engine::Engine::Current()->scenes().LoadScene(nextScene);
}

void SplashScene::Quit() { engine::Application::Quit(); }

}  // namespace Pavix::Module::CommonScene
