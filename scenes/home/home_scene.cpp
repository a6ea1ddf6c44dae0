/*
 * Fills the title screen and walks the player through its start popups, one step handing over to
 * the next. Start enters the chain at InitNotice; each later step is reached by a direct call when
 * there is nothing to show, or from a popup or download callback when there is. A path that
 * forgets to call its successor therefore stalls the chain and can leave hiddenBlock on. What is
 * due is decided from the server's init reply, read through Data and InitBlock, together with
 * times and counters in PlayerPrefs. The review popups are shared between the end of the chain and
 * the settings.
 */
#include "scenes/home/home_scene.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/transform_shortcuts.h"
#include "module/localize/localize_resource_manager.h"
#include "module/native/native_manager.h"
#include "module/popup/popup_extension.h"
#include "module/popup/popup_manager.h"
#include "module/popup/setting.h"
#include "module/popup/toast.h"
#include "module/server/server_manager.h"
#include "module/services/admob_controller.h"
#include "module/services/firebase_manager.h"
#include "scenes/home/this_app.h"

namespace Pavix::Module::CommonScene {

using engine::PlayerPrefs;
using Native::NativeManager;
using Module::Popup::PopupBase;
using Module::Popup::PopupManager;
using Server::ServerManager;

namespace {

std::string Text(const std::string& key) { return Localize::LocalizeResourceManager::Instance()->GetStringByKey(key); }

// A stored time ("string of a long"); `fallback` when it is missing or not a number.
int64_t StoredTime(const std::string& key, int64_t fallback) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  const std::string text = PlayerPrefs::GetString(key);
  if (std::optional<int64_t> v = AdmobController::ParseStoredTime(text)) return *v;
  engine::LogWarning("HomeScene: stored \"" + key + "\" is not a time; read as " + std::to_string(fallback));
  return fallback;
}

Module::Popup::PopupExtension& Popups() { return PopupManager::Instance()->Extension(); }
// Names no popup, so a handler that calls this relies on its own popup being the one the manager
// will destroy.
void CloseTopPopup() { PopupManager::Instance()->DestroyPopup(); }

}  // namespace

// The pointer leads into the reply that ServerManager holds. Use it at once and look it up again
// inside later callbacks instead of capturing it, since the held reply may have changed by then.
const Server::InitData* HomeScene::Data() {
  const auto& reply = ServerManager::Instance()->initResponse();
  return reply && reply->data ? &*reply->data : nullptr;
}

const Server::Init* HomeScene::InitBlock() {
  const Server::InitData* data = Data();
  return data && data->init ? &*data->init : nullptr;
}

void HomeScene::Start() {
  InitHomeResources();
  InitSideAds(true);
  InitNotice();
  ServerManager::Instance()->LogShowRequest(1, 0, 0, 0, "", {});
  if (playButton) {
    // Endless yoyo loop: from a scale of 1 the button takes 1.6 s to shrink to 0.9 and 1.6 s to
    // grow back, so it is at 0.95 after 0.8 s.
    engine::tween::Scale(playButton->transform(), 0.9f,
                         {.duration = BUTTON_LOOP_INTERVAL,
                          .ease = engine::tween::Ease::Linear,
                          .loops = -1,
                          .loopType = engine::tween::LoopType::Yoyo,
                          .id = playButton->GetInstanceID()});
  }
}

void HomeScene::OnEnable() {
  if (playButton) playButton->onClick.AddListener([this] { OnButtonPlay(); }, this);
  if (settingButton) settingButton->onClick.AddListener([this] { OnButtonSetting(); }, this);
  if (backButton) backButton->onComplete.AddListener([this] { OnButtonBack(); }, this);
}

// Undoes OnEnable. Without it, disabling and enabling the component would register the handlers
// twice, and one press of play would run OnButtonPlay twice.
void HomeScene::OnDisable() {
  if (playButton) playButton->onClick.RemoveRuntimeListeners();
  if (settingButton) settingButton->onClick.RemoveRuntimeListeners();
  if (backButton) backButton->onComplete.RemoveRuntimeListeners();
}

void HomeScene::InitHomeResources() {
  if (bg) {
    bg->SetSprite(engine::Resources::Load<engine::Sprite>(kHomeBackPath));
    bg->SetSize({15.6f, 9.6f});
  }
  if (playImage) playImage->SetSprite(engine::Resources::Load<engine::Sprite>(kButtonStartPath));
  if (bgSpine) {
    bgSpine->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonDataAsset>(kHomeSpinePath));
    // Has to follow the asset change, because the skeleton is built from the data asset set at
    // that moment.
    bgSpine->Initialize(true);
  }
}

void HomeScene::InitSideAds(bool canRetry) {
  if (!sideAds) return;
  if (const Server::InitData* data = Data()) {
    if (!data->init || !data->init->use_mores) return;  // the column stays as the scene data has it
    const Server::UseMores& use = *data->init->use_mores;
    // One non-zero switch is enough to keep the column; only when all three are 0 is it hidden.
    if (use.youtube != 0 || use.home_apps != 0 || use.more_apps != 0) {
      sideAds->Init(use, data->youtube.value_or(Server::Youtube{}), data->apps);
    } else {
      engine::Log("홈화면 좌측 파빅스광고 비활성화");
      sideAds->gameObject()->SetActive(false);
    }
    return;
  }
  sideAds->gameObject()->SetActive(false);
  if (!canRetry) return;
  ServerManager* server = ServerManager::Instance();
  server->SetShowLog(true);
  // The false argument limits this to one extra request: if there is still no data, the second
  // pass hides the column and returns. Start goes on to InitNotice without waiting for the answer.
  server->InitRequest(engine::BindTo(this, [this](auto) { InitSideAds(false); }));
}

// Step 1: the server notice.
void HomeScene::InitNotice() {
  // The block goes up only when a reply exists. If that reply carries no data, the steps fall
  // straight through to InitReviewInduce, which takes the block down again.
  if (hiddenBlock) hiddenBlock->SetActive(ServerManager::Instance()->initResponse() != nullptr);
  if (!IsShowNoticePopup()) {
    InitAffiliate();
    return;
  }
  // Both dereferences rely on IsShowNoticePopup having just returned true, which proves that the
  // init block and its notice exist.
  const Server::NoticeInfo& notice = *InitBlock()->notice_info;
  // Stored before the popup is created, so the interval restarts even when creation yields null.
  PlayerPrefs::SetString(NOTICE_TIME_KEY, std::to_string(engine::Time::UnixMillis()));
  PopupBase* popup = Popups().CreateNotificationOrNull(
      notice.text, Text("confirm"), engine::BindTo(this, [this](PopupBase*) {
        CloseTopPopup();
        InitAffiliate();
      }));
  if (!popup) {
    InitAffiliate();
    return;
  }
  // Only the confirm handler continues to InitAffiliate. Closing the notice by an exit button
  // would end the chain here with hiddenBlock still on.
  popup->SetActiveExitButton(false);
}

bool HomeScene::IsShowNoticePopup() const {
  const Server::Init* init = InitBlock();
  if (!init || !init->notice_info || init->notice_info->tbl_key.empty()) return false;
  // Both sides count in milliseconds and the comparison is strict: with an interval of 60000 the
  // notice stays away until more than a minute has passed. A missing stored time reads as 0, so a
  // first notice has the whole Unix time behind it and is due.
  return GetPassedTimeSecFromShowNotice() > init->notice_info->interval;
}

int64_t HomeScene::GetPassedTimeSecFromShowNotice() const {
  return engine::Time::UnixMillis() - StoredTime(NOTICE_TIME_KEY, 0);
}

// Step 2: the affiliate events.
void HomeScene::InitAffiliate() {
  std::vector<AffiliateEvent> list = GetShowAffiliateList();
  if (list.empty()) {
    InitFrontAd();
    return;
  }
  StartCoroutine(CShowAffiliatePopup(std::move(list)));
}

// An event is due in two cases: its fix_date differs from the one stored for its tbl_key, or its
// interval has run out since it was last shown. Not a pure query: the first case stores the new
// fix_date at once, so a second call would no longer report that event on those grounds.
std::vector<HomeScene::AffiliateEvent> HomeScene::GetShowAffiliateList() {
  std::vector<AffiliateEvent> due;
  const Server::Init* init = InitBlock();
  if (!init) return due;
  const int64_t now = engine::Time::UnixMillis();
  for (const AffiliateEvent& event : init->event_info) {
    const std::string resetKey = AFFILIATE_RESET_TIME_KEY + event.tbl_key;
    const std::string lastShowKey = AFFILIATE_LAST_SHOW_TIME + event.tbl_key;
    const std::string fixDate = std::to_string(event.fix_date);
    if (fixDate != PlayerPrefs::GetString(resetKey, "-1")) {
      PlayerPrefs::DeleteKey(lastShowKey);
      PlayerPrefs::SetString(resetKey, fixDate);
      // A missing last-show time falls back to now, giving an elapsed time of 0, so it counts as
      // just shown rather than as long overdue.
      due.push_back(event);
    } else if (now - StoredTime(lastShowKey, now) > event.interval) {
      due.push_back(event);
    }
  }
  return due;
}

// Takes the list by value because the coroutine is suspended between popups, and a reference to
// the caller's local list would dangle by then.
engine::Routine HomeScene::CShowAffiliatePopup(std::vector<AffiliateEvent> list) {
  for (const AffiliateEvent& event : list) {
    // Shared by the coroutine and the callbacks, and new for each event, so a late signal from one
    // popup cannot release the wait for the next.
    auto closed = std::make_shared<bool>(false);
    ServerManager::Instance()->DownloadSprite(
        event.img_url, engine::BindTo(this, [event, closed](std::shared_ptr<engine::Sprite> sprite) {
          ServerManager::Instance()->LogEventRequest(event.event_name, "show", {});
          PopupBase* popup = Popups().CreateAffiliateOrNull(std::move(sprite), event.btn_text, [event](PopupBase*) {
            engine::Application::OpenURL(event.event_link);
            CloseTopPopup();
            ServerManager::Instance()->LogEventRequest(event.event_name, "click", {});
          });
          if (!popup) {
            *closed = true;
            return;
          }
          // Fires however the popup goes away, so both the link button and a plain close let the
          // loop move on.
          popup->onDestroyed.AddListener([closed] { *closed = true; });
        }));
    PlayerPrefs::SetString(AFFILIATE_LAST_SHOW_TIME + event.tbl_key, std::to_string(engine::Time::UnixMillis()));
    auto wait = engine::WaitUntil([closed] { return *closed; });
    co_await wait;
  }
  InitFrontAd();
}

// Step 3: one cross-promotion popup.
void HomeScene::InitFrontAd() {
  // Must run before IsTimeToShowPavixApp: it may delete the key which that test reads, making a
  // popup due again in this same start.
  CheckPopUpResetTime();
  std::vector<Popup> valid = GetValidPavixAppPopupList();
  if (UsePavixAppPopup() && IsTimeToShowPavixApp() && !valid.empty()) {
    ShowPavixAppPopup(GetProperPopupInfo(std::move(valid)));
    return;
  }
  InitReviewInduce();
}

// A changed fix_date on the first valid entry, in the reply's order, starts the campaign afresh:
// the shown mark and the rotation index are both dropped.
void HomeScene::CheckPopUpResetTime() {
  const std::vector<Popup> valid = GetValidPavixAppPopupList();
  if (valid.empty()) return;
  const std::string fixDate = std::to_string(valid.front().fix_date);
  if (fixDate == PlayerPrefs::GetString(POPUP_RESET_TIME_KEY, "-1")) return;
  PlayerPrefs::DeleteKey(POPUP_APPEAR_KEY);
  PlayerPrefs::DeleteKey(PAVIX_POPUP_SHOW_IDX_KEY);
  PlayerPrefs::SetString(POPUP_RESET_TIME_KEY, fixDate);
}

bool HomeScene::UsePavixAppPopup() const {
  const Server::Init* init = InitBlock();
  return init && init->use_popup == 1;
}

bool HomeScene::IsTimeToShowPavixApp() const {
  const Server::Init* init = InitBlock();
  return init && std::to_string(init->reset_popup) != PlayerPrefs::GetString(POPUP_APPEAR_KEY, "-1");
}

// Leaves out entries without a package name and the running app itself, so the game does not
// advertise itself.
std::vector<HomeScene::Popup> HomeScene::GetValidPavixAppPopupList() const {
  std::vector<Popup> valid;
  if (const Server::InitData* data = Data())
    for (const Popup& p : data->popup)
      if (!p.package_name.empty() && !::MoreApp::IsThisApp(p.package_name)) valid.push_back(p);
  return valid;
}

// Needs a non-empty list, which InitFrontAd checks. The stored index is the next one to show: with
// three entries, successive calls pick 0, 1 and 2 and store 1, 2 and 3; the 3 is then out of range
// and wraps to 0. The same check covers a list that has become shorter. The stable sort keeps the
// reply's order for equal view_order.
HomeScene::Popup HomeScene::GetProperPopupInfo(std::vector<Popup> list) {
  std::stable_sort(list.begin(), list.end(), [](const Popup& a, const Popup& b) { return a.view_order < b.view_order; });
  int i = PlayerPrefs::GetInt(PAVIX_POPUP_SHOW_IDX_KEY, 0);
  if (i < 0 || i >= static_cast<int>(list.size())) i = 0;
  PlayerPrefs::SetInt(PAVIX_POPUP_SHOW_IDX_KEY, i + 1);
  return list[static_cast<size_t>(i)];
}

void HomeScene::ShowPavixAppPopup(const Popup& entry) {
  ServerManager::Instance()->DownloadSprite(
      entry.img_url, engine::BindTo(this, [this, entry](std::shared_ptr<engine::Sprite> sprite) {
        if (_isMovingToNextScene) return;  // play was pressed meanwhile: the chain ends here
        if (!sprite) {
          InitReviewInduce();
          return;
        }
        ServerManager::Instance()->LogShowRequest(0, 0, 0, 1, entry.package_name, {});
        const std::string package = entry.package_name;
        PopupBase* popup = Popups().CreateAdvertisementOrNull(std::move(sprite), entry.img_text, Text("goto_store"),
                                                              [package](PopupBase*) {
                                                                NativeManager::NativeBridge()->ShowAppPage(package);
                                                                CloseTopPopup();
                                                                FirebaseManager::Instance()->GameEntry("popup_store");
                                                                ServerManager::Instance()->LogClickRequest(
                                                                    0, 0, 0, 1, package, {});
                                                              });
        if (!popup) {
          InitReviewInduce();
          return;
        }
        popup->SetExitButton([](PopupBase*) { FirebaseManager::Instance()->GameEntry("popup_close"); });
        // The chain continues from the destruction itself, so neither the store handler nor the
        // exit handler calls InitReviewInduce; doing so would run the step twice.
        popup->onDestroyed.AddListener(engine::BindTo(this, [this] { InitReviewInduce(); }));
      }));
  // Marks this reset_popup value as used once the download has been requested, whether or not an
  // image arrives.
  if (const Server::Init* init = InitBlock()) PlayerPrefs::SetString(POPUP_APPEAR_KEY, std::to_string(init->reset_popup));
}

// Step 4: the review prompt.
void HomeScene::InitReviewInduce() {
  // Stands ahead of the early returns, because every outcome of this last step has to uncover the
  // screen.
  if (hiddenBlock) hiddenBlock->SetActive(false);
  if (PlayerPrefs::GetInt(REVIEW_SENT_KEY, 0) == 1 || _sReviewChecked) return;
  // The prompt leads to the store link of a live reply: none without one.
  if (ServerManager::Instance()->isUseLocalData || !InitBlock()) return;
  // Set only after the live-reply test, so a start on stored data uses up neither the check nor a
  // count. Being static, the flag outlives the scene, and coming back to the title in the same run
  // is not counted again.
  _sReviewChecked = true;
  // The first counted start reads 1 and stores 2, so the third reads 3 and prompts. After 15 the
  // counter still rises, but no prompt follows.
  const int count = PlayerPrefs::GetInt(REVIEW_COUNT_KEY, 1);
  if (count <= 15 && count % 3 == 0) ShowReviewStarPopup({});
  PlayerPrefs::SetInt(REVIEW_COUNT_KEY, count + 1);
}

// The popup reports a zero-based index, so index 2 means 3 stars. Four or more go to the store and
// count as sent; fewer lead to the text entry, or to a toast if the last written review is under
// an hour old. `onSend` is used only on the text path and may be empty.
void HomeScene::ShowReviewStarPopup(std::function<void()> onSend) {
  Popups().CreateReviewStarOrNull(
      Text("app_score"), engine::BindTo(this, [this, onSend](int index) {
        const int stars = index + 1;
        if (stars >= 4) {
          PlayerPrefs::SetInt(REVIEW_SENT_KEY, 1);
          if (const Server::Init* init = InitBlock()) engine::Application::OpenURL(init->store_link);
          CloseTopPopup();
        } else if (GetPassedTimeSecFromLastSend() >= REVIEW_INTERVAL_SEC) {
          ShowReviewInput(stars, onSend);
        } else {
          ShowToast("review_interval");
          CloseTopPopup();
        }
      }),
      0, false);
}

void HomeScene::ShowReviewInput(int stars, std::function<void()> onSend) {
  Popups().CreateReviewInputOrNull(
      Text("get_view"), Text("send"), Text("write"), engine::BindTo(this, [this, stars, onSend](PopupBase* popup) {
        const std::string text = popup ? popup->inputedText : std::string();
        // Confirming an empty text sends no request and just closes the entry; `onSend` does not
        // run in that case.
        if (!text.empty()) {
          ServerManager::Instance()->ReviewRequest(
              stars, text, engine::BindTo(this, [this, onSend](std::shared_ptr<const Server::ReviewResponse> reply) {
                // A reply that refuses the review is no answer: nothing is marked as sent.
                OnReviewAnswered(reply && reply->success == "true", onSend);
              }));
        }
        CloseTopPopup();
      }),
      0, false);
}

// The sent flag ends the start prompts, while the time holds back the next written review. A
// failure stores neither, so the player can try again at once. `onSend` runs either way; from the
// settings it closes the settings popup.
void HomeScene::OnReviewAnswered(bool answered, std::function<void()> onSend) {
  if (answered) {
    ShowToast("thank_review");
    PlayerPrefs::SetInt(REVIEW_SENT_KEY, 1);
    PlayerPrefs::SetString(REVIEW_TIME_KEY, std::to_string(engine::Time::UnixSeconds()));
  } else {
    ShowToast("review_error");
  }
  if (onSend) onSend();
}

// With no stored time the fallback of 0 makes the result far larger than an hour, so a first
// review is not held back.
int64_t HomeScene::GetPassedTimeSecFromLastSend() const {
  return engine::Time::UnixSeconds() - StoredTime(REVIEW_TIME_KEY, 0);
}

void HomeScene::ShowToast(const std::string& key) {
  if (Module::Popup::Toast* toast = PopupManager::Instance()->CreateToast()) toast->Build().Show(Text(key));
}

void HomeScene::OnButtonSetting() {
  PopupBase* popup = Popups().CreateSettingOrNull(
      Text("review"), Text("privacypolicy"), "GDPR",
      engine::BindTo(this, [this](PopupBase*) { ShowReviewStarPopup([] { CloseTopPopup(); }); }),
      [](PopupBase*) {
        // Read when the button is pressed, so the address comes from the reply held then; without
        // data an empty address is passed.
        const Server::InitData* data = Data();
        NativeManager::NativeBridge()->OpenWebView(data ? data->privacy_url : std::string());
      },
      [](PopupBase*) { NativeManager::NativeBridge()->GdprSetting(); }, 0, true);
  // The cast also covers a null popup, for which it gives null and the consent button is left
  // alone.
  if (auto* setting = dynamic_cast<Module::Popup::Scripts::Types::Setting*>(popup))
    setting->GdprSettingButtonSetActive(NativeManager::NativeBridge()->IsGdprSettingRequired());
}

// Quit hangs on the confirm handler alone.
void HomeScene::OnButtonBack() {
  PopupBase* popup = Popups().CreateAppExitOrNull(Text("exit_app"), Text("confirm"),
                                                  engine::BindTo(this, [this](PopupBase*) { Quit(); }));
  static_cast<void>(popup);
}

void HomeScene::OnButtonPlay() {
  FirebaseManager::Instance()->GameEntry("home_start");
  // A cross-promotion image may still be loading; its callback checks this flag and ends the chain
  // instead of opening a popup over the scene change.
  _isMovingToNextScene = true;
  engine::Engine::Current()->scenes().LoadScene(nextSceneName);
}

void HomeScene::Quit() { engine::Application::Quit(); }

}  // namespace Pavix::Module::CommonScene
