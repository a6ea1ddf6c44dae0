// SplashScene: the gate of the app, between the logo and the home screen.
//
// Two gates run from creation, and the scene leaves after whichever ends last:
//   - the minimum time: 2 s of scaled time, then `_isStart`;
//   - the chain: the internet check on the same object (CheckInternetConnect,
//     which opens its own popup on failure), the init request to the game
//     server, the wait while the plugin's consent form is on screen, the init
//     reply, the language pack (its download progress on `loadingBar`), the
//     string table "tavoli_text", then, unless the reply is the stored fallback,
//     the maintenance window, the forced update and the local notifications;
//     then `_isBundleLoading`.
// Leaving: the privacy consent popup first when the reply asks for consent
// ("personalInfoGet" 1), none is stored yet and the plugin does not handle its
// own consent setting; otherwise `nextScene` (scene data) at once, with no
// transition. A failure on the chain opens a popup without an exit button whose
// one button ends the app (the forced update's opens the store link first); the
// chain then stops and the scene stays.
//
// Every callback handed to the server client, the language manager or the
// popups runs on the main thread; those that touch the scene are bound to it
// (engine::BindTo), the quitting buttons hold nothing of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "module/localize/bundle_request_error.h"
#include "module/server/init_response.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

namespace Pavix::Module::CommonScene {

class SplashScene : public engine::Component {
 public:
  static constexpr float MIN_SECONDS = 2.0f;
  static constexpr const char* LOADING_BAR_DATA_PATH = "CommonScene/loadingbar_data";
  static constexpr const char* BACKGROUND_PATH = "CommonScene/splash";
  static constexpr const char* STRING_TABLE = "tavoli_text";
  static constexpr const char* CONSENT_EVENT = "privacy_agree";
  // Opened by a forced update whose reply names no store link.
  static constexpr const char* kStoreLinkKey = "app.store_link";

  engine::Ref<engine::SpriteRenderer> bg;
  engine::Ref<engine::ui::Slider> loadingBar;
  engine::Ref<engine::ui::Image> loadingbarBack;
  engine::Ref<engine::ui::Image> loadingbarFront;
  std::string nextScene;

  void Awake() override;

  // Listener of the internet check's success.
  void OnInternetConnectOk();
  // Sends the init request, waits out the consent form and the reply, then
  // callback(the server client keeps an accepted init reply).
  engine::Routine CInitRequestToServer(std::function<void(bool)> callback);

  // The reply sets a maintenance window that holds the server's time now.
  static bool IsMaintenance(const Server::InitResponse& initRes);
  // The app is older than the reply's forced version code or version name.
  static bool IsForceUpdate(const Server::InitResponse& initRes);

  void ShowExceptionPopup();
  void ShowBundleLoadExceptionPopup(const std::string& message, const std::string& button);
  void ShowMaintenancePopup(int64_t endMilliSec);
  void ShowForceUpdatePopup(const Server::InitResponse& initRes);
  // Hands the reply's local notifications to the plugin (entries keyed "" or "0" skipped).
  void SetLocalPush(const Server::InitResponse& initRes);
  // Called by both gates; leaves (or asks for consent) once both have ended.
  void LoadNextScene();
  void Quit();

  bool isStart() const { return _isStart; }
  bool isBundleLoading() const { return _isBundleLoading; }

  // The maintenance text: {0} year, {1} month, {2} day, {3} hour, {4} minute of
  // the end in the device's local time, {1}..{4} with two digits.
  static std::string MaintenanceText(const std::string& format, int64_t endMilliSec);

 private:
  engine::Routine CMinimumTime();
  void ApplyLoadingBarData();
  void OnInitResult(bool initSuccess);
  void OnBundleResult(bool success, const std::shared_ptr<Localize::bundleRequestError>& error);
  void OpenConsentPopup(const Server::InitData& data);
  void Leave();

  bool _isStart = false;
  bool _isBundleLoading = false;
  bool _left = false;
  bool _consentGiven = false;
};

// "{0}", "{1}", ... of `format` replaced by the arguments; other braces stay.
std::string FormatIndexed(const std::string& format, const std::vector<std::string>& args);

}  // namespace Pavix::Module::CommonScene
