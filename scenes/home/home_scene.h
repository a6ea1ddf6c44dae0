// Pavix::Module::CommonScene::HomeScene: the title screen "3.Home": the
// background art and its skeleton, the pulsing play button, the settings and
// back buttons, the cross-promotion column and the chain of start popups.
//
// At Start: the art by resource path, the column from the init reply the server
// client keeps (asking once more when it holds none), the start-popup chain, a
// show log (home 1) and the play button's pulse. The chain runs its steps one
// after another, each passing on at once when it shows nothing:
//   1. the server notice, at most once per `notice_info.interval`;
//   2. the affiliate events that are due, one popup after another;
//   3. one cross-promotion popup per server `reset_popup` value, rotating
//      through the entries by `view_order`;
//   4. the review prompt, on the 3rd, 6th, 9th, 12th and 15th counted start.
// `hiddenBlock` covers the screen from step 1 until step 4 begins. Their keys are
// written to the preference store without an explicit save; times are the
// engine clock's Unix time. Without an init reply with data every step passes
// on. Play loads `nextSceneName` at once; back asks whether to leave the app.
// Every server, image and popup callback is bound to this component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "module/core/custom_ui_button.h"
#include "module/server/init_response.h"
#include "scenes/home/side_ads.h"

namespace Pavix::Module::CommonScene {

class HomeScene : public engine::Component {
 public:
  using AffiliateEvent = Server::AffiliateEvent;
  using Popup = Server::Popup;

  static constexpr float BUTTON_LOOP_INTERVAL = 1.6f;
  static constexpr int64_t REVIEW_INTERVAL_SEC = 3600;
  static constexpr const char* NOTICE_TIME_KEY = "notice_time";
  static constexpr const char* AFFILIATE_RESET_TIME_KEY = "affilate_reset_time_key_";
  static constexpr const char* AFFILIATE_LAST_SHOW_TIME = "affilate_last_show_time_";
  static constexpr const char* POPUP_RESET_TIME_KEY = "popup_reset_time_info";
  static constexpr const char* POPUP_APPEAR_KEY = "popup_appear_key";
  static constexpr const char* PAVIX_POPUP_SHOW_IDX_KEY = "popup_prev_idx";
  static constexpr const char* REVIEW_SENT_KEY = "review_sent";
  static constexpr const char* REVIEW_COUNT_KEY = "review_count";
  static constexpr const char* REVIEW_TIME_KEY = "review_time";
  static constexpr const char* kHomeBackPath = "CommonScene/home_back";
  static constexpr const char* kButtonStartPath = "CommonScene/button_start";
  static constexpr const char* kHomeSpinePath = "CommonScene/home_spine/home_SkeletonData";

  engine::Ref<engine::SpriteRenderer> bg;
  engine::Ref<engine::SkeletonAnimation> bgSpine;
  engine::Ref<engine::ui::Image> playImage;
  engine::Ref<engine::ui::Button> playButton;
  engine::Ref<engine::ui::Button> settingButton;
  engine::Ref<Core::CustomUIButton> backButton;
  engine::Ref<::MoreApp::SideAds> sideAds;
  engine::Ref<engine::GameObject> hiddenBlock;
  std::string nextSceneName;

  // The start chain's review check ran in this run of the app.
  static inline bool _sReviewChecked = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitHomeResources();
  void InitSideAds(bool canRetry);
  void InitNotice();
  bool IsShowNoticePopup() const;
  int64_t GetPassedTimeSecFromShowNotice() const;  // milliseconds, despite the name
  void InitAffiliate();
  std::vector<AffiliateEvent> GetShowAffiliateList();
  engine::Routine CShowAffiliatePopup(std::vector<AffiliateEvent> list);
  void InitFrontAd();
  void CheckPopUpResetTime();
  bool UsePavixAppPopup() const;
  bool IsTimeToShowPavixApp() const;
  std::vector<Popup> GetValidPavixAppPopupList() const;
  Popup GetProperPopupInfo(std::vector<Popup> list);
  void ShowPavixAppPopup(const Popup& popup);
  void InitReviewInduce();
  void ShowReviewStarPopup(std::function<void()> onSend);
  int64_t GetPassedTimeSecFromLastSend() const;
  void OnButtonPlay();
  void OnButtonSetting();
  void OnButtonBack();
  void Quit();

  bool isMovingToNextScene() const { return _isMovingToNextScene; }

 private:
  // The init reply's data, or null.
  static const Server::InitData* Data();
  static const Server::Init* InitBlock();
  void ShowReviewInput(int stars, std::function<void()> onSend);
  void OnReviewAnswered(bool answered, std::function<void()> onSend);
  void ShowToast(const std::string& key);

  bool _isMovingToNextScene = false;
};

}  // namespace Pavix::Module::CommonScene
