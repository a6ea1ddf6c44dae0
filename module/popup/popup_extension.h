// PopupExtension: the app's standard popups in one call each, reached through
// PopupManager::Extension() (made at the first read, kept for the run).
//
// Each Create...OrNull opens a popup of one kind through the manager (track and
// rewind flag passed on, no created callback) and fills it, in a fixed order,
// with the caller's already localised texts, an icon of the module and the
// caller's callbacks (which receive the popup). None closes its popup: a caller
// that wants that calls PopupManager::DestroyPopup in its callback. Null when
// the manager made no popup. The icons under "PopupResources/Icon/" are loaded
// at construction; a missing one stays empty.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

class PopupExtension {
 public:
  PopupExtension();

  PopupBase* CreateInternetExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                           PopupCallback buttonCallback, int track = -1, bool canRewind = false);
  PopupBase* CreateRPCExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                      PopupCallback buttonCallback, int track = -1, bool canRewind = false);
  PopupBase* CreateServiceExceptionOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                          PopupCallback buttonCallback, int track = -1, bool canRewind = false);
  PopupBase* CreateNotificationOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                      PopupCallback buttonCallback, int track = -1, bool canRewind = false);
  PopupBase* CreateAppExitOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                 PopupCallback buttonCallback, int track = -1, bool canRewind = false);
  PopupBase* CreateAdvertisementOrNull(std::shared_ptr<engine::Sprite> advertisementSprite, const std::string& popupTitle,
                                       const std::string& buttonTextContents, PopupCallback buttonCallback,
                                       int track = -1, bool canRewind = false);
  PopupBase* CreateAffiliateOrNull(std::shared_ptr<engine::Sprite> affiliateSprite, const std::string& buttonTextContents,
                                   PopupCallback buttonCallback, int track = -1, bool canRewind = false);
  PopupBase* CreateReviewStarOrNull(const std::string& titleTextContents, std::function<void(int)> starCallback,
                                    int track = -1, bool canRewind = false);
  PopupBase* CreateReviewInputOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                     const std::string& placeholderTextContents, PopupCallback buttonCallback,
                                     int track = -1, bool canRewind = false);
  PopupBase* CreateKidslockOrNull(const std::string& titleTextContents, const std::string& yellow, const std::string& green,
                                  const std::string& blue, PopupCallback successCallback, int track = -1,
                                  bool canRewind = false);
  PopupBase* CreateSettingOrNull(const std::string& likeButtonTextContents, const std::string& privacyTextContents,
                                 const std::string& gdprSettingText, PopupCallback likeButtonCallback,
                                 PopupCallback privacyButtonCallback, PopupCallback gdprSettingButtonCallback,
                                 int track = -1, bool canRewind = false);
  PopupBase* CreateHomeOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                              const std::string& buttonTextContents, PopupCallback buttonCallback, int track = -1,
                              bool canRewind = false);
  PopupBase* CreatePrivacyPolicyOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                       const std::string& buttonTextContents, PopupCallback buttonCallback,
                                       int track = -1, bool canRewind = false);

  const std::string _warningCircleIconPath = "PopupResources/Icon/warning_circle";
  const std::string _starEmptyIconPath = "PopupResources/Icon/star_empty";
  const std::string _starColorIconPath = "PopupResources/Icon/star_color";
  const std::string _kidslockCircleBlueIconPath = "PopupResources/Icon/kidslock_circle_blue";
  const std::string _kidslockCircleGreenIconPath = "PopupResources/Icon/kidslock_circle_green";
  const std::string _kidslockCircleYellowIconPath = "PopupResources/Icon/kidslock_circle_yellow";
  const std::string _wifiIconPath = "PopupResources/Icon/wifi";
  const std::string _settingLikeIconPath = "PopupResources/Icon/setting_like";
  const std::string _settingPrivacyIconPath = "PopupResources/Icon/setting_privacy";
  const std::string _quitTavoIconPath = "PopupResources/Icon/quit_tavo";

  std::shared_ptr<engine::Sprite> _warningCircleSpr;
  std::shared_ptr<engine::Sprite> _starEmptySpr;
  std::shared_ptr<engine::Sprite> _starColorSpr;
  std::shared_ptr<engine::Sprite> _kidslockCircleBlueSpr;
  std::shared_ptr<engine::Sprite> _kidslockCircleGreenSpr;
  std::shared_ptr<engine::Sprite> _kidslockCircleYellowSpr;
  std::shared_ptr<engine::Sprite> _wifiSpr;
  std::shared_ptr<engine::Sprite> _settingLikeSpr;
  std::shared_ptr<engine::Sprite> _settingPrivacySpr;
  std::shared_ptr<engine::Sprite> _quitTavoSpr;

 private:
  // An Exception with an icon: SetSprite, SetTitleText, SetButton1Text, AddListenerButton1.
  PopupBase* CreateIconException(const std::shared_ptr<engine::Sprite>& icon, const std::string& title,
                                 const std::string& button, PopupCallback callback, int track, bool canRewind);
  // A SimpleOneButton: SetTitleText, SetButton1Text, AddListenerButton1.
  PopupBase* CreateSimple(const std::string& title, const std::string& button, PopupCallback callback, int track,
                          bool canRewind);
};

}  // namespace Pavix::Module::Popup
