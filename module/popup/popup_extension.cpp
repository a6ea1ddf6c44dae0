/*
 * Opens ready-filled popups for common situations such as connection errors, notices, reviews, the
 * parent check and settings. The constructor loads a fixed set of icons once, and the Create
 * methods share them between popups. Each Create method gets a popup from the manager through
 * Open, returns null if there is none, and otherwise fills its slots and hands it back. Slots that
 * PopupBase does not offer are reached by a dynamic_cast to the concrete type; if that cast fails,
 * those slots are skipped and the popup is still returned.
 */
#include "module/popup/popup_extension.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "module/popup/advertisement.h"
#include "module/popup/kidslock.h"
#include "module/popup/popup_manager.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"
#include "module/popup/setting.h"

namespace Pavix::Module::Popup {

namespace {

// The sprite at a resource path, or empty when no file holds it (no placeholder).
std::shared_ptr<engine::Sprite> LoadIcon(const std::string& path) {
  // Engine::Current() is dereferenced unchecked, so an engine has to be running before a
  // PopupExtension is constructed.
  engine::ResourceStore& store = engine::Engine::Current()->resources();
  // Looking for the file first lets a missing icon come back as null, which the Create methods
  // then pass on like any other sprite.
  if (store.FindFile(typeid(engine::Sprite), path).empty()) return nullptr;
  return store.Load<engine::Sprite>(path);
}

// Null when there is no manager or when the manager itself gives no popup. The empty second
// argument means no fill function is passed: callers set the slots on the returned popup, after
// its Awake has run.
PopupBase* Open(EType type, int track, bool canRewind) {
  PopupManager* manager = PopupManager::Instance();
  return manager ? manager->CreatePopup(type, {}, track, canRewind) : nullptr;
}

}  // namespace

// Icons are looked up once, here, so one that becomes available later is not picked up by this
// object. Members initialise in declaration order, not in the order of this list, so a path held
// as a non-static member has to be declared before the sprite that reads it.
PopupExtension::PopupExtension()
    : _warningCircleSpr(LoadIcon(_warningCircleIconPath)),
      _starEmptySpr(LoadIcon(_starEmptyIconPath)),
      _starColorSpr(LoadIcon(_starColorIconPath)),
      _kidslockCircleBlueSpr(LoadIcon(_kidslockCircleBlueIconPath)),
      _kidslockCircleGreenSpr(LoadIcon(_kidslockCircleGreenIconPath)),
      _kidslockCircleYellowSpr(LoadIcon(_kidslockCircleYellowIconPath)),
      _wifiSpr(LoadIcon(_wifiIconPath)),
      _settingLikeSpr(LoadIcon(_settingLikeIconPath)),
      _settingPrivacySpr(LoadIcon(_settingPrivacyIconPath)),
      _quitTavoSpr(LoadIcon(_quitTavoIconPath)) {}

// Common body of the three exception popups, which differ in the icon they pass. The icon is
// shared, not consumed, so the cached member stays filled for the next popup.
PopupBase* PopupExtension::CreateIconException(const std::shared_ptr<engine::Sprite>& icon, const std::string& title,
                                               const std::string& button, PopupCallback callback, int track,
                                               bool canRewind) {
  PopupBase* p = Open(EType::Exception, track, canRewind);
  if (!p) return nullptr;
  p->SetSprite(icon);
  p->SetTitleText(title);
  p->SetButton1Text(button);
  p->AddListenerButton1(std::move(callback));
  return p;
}

// Common body of the notification and app exit popups: a title and one button, with no sprite set.
PopupBase* PopupExtension::CreateSimple(const std::string& title, const std::string& button, PopupCallback callback,
                                        int track, bool canRewind) {
  PopupBase* p = Open(EType::SimpleOneButton, track, canRewind);
  if (!p) return nullptr;
  p->SetTitleText(title);
  p->SetButton1Text(button);
  p->AddListenerButton1(std::move(callback));
  return p;
}

PopupBase* PopupExtension::CreateInternetExceptionOrNull(const std::string& titleTextContents,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, int track, bool canRewind) {
  // The one exception popup with the wifi icon; the other two use the warning circle.
  return CreateIconException(_wifiSpr, titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

PopupBase* PopupExtension::CreateRPCExceptionOrNull(const std::string& titleTextContents,
                                                    const std::string& buttonTextContents, PopupCallback buttonCallback,
                                                    int track, bool canRewind) {
  // Builds the same popup as CreateServiceExceptionOrNull, so a change of look for one of them
  // needs its own icon or body.
  return CreateIconException(_warningCircleSpr, titleTextContents, buttonTextContents, std::move(buttonCallback), track,
                             canRewind);
}

PopupBase* PopupExtension::CreateServiceExceptionOrNull(const std::string& titleTextContents,
                                                        const std::string& buttonTextContents,
                                                        PopupCallback buttonCallback, int track, bool canRewind) {
  return CreateIconException(_warningCircleSpr, titleTextContents, buttonTextContents, std::move(buttonCallback), track,
                             canRewind);
}

PopupBase* PopupExtension::CreateNotificationOrNull(const std::string& titleTextContents,
                                                    const std::string& buttonTextContents, PopupCallback buttonCallback,
                                                    int track, bool canRewind) {
  return CreateSimple(titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

PopupBase* PopupExtension::CreateAppExitOrNull(const std::string& titleTextContents, const std::string& buttonTextContents,
                                               PopupCallback buttonCallback, int track, bool canRewind) {
  // This opens the popup and nothing more: leaving the app has to be done by the button callback.
  return CreateSimple(titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

PopupBase* PopupExtension::CreateAdvertisementOrNull(std::shared_ptr<engine::Sprite> advertisementSprite,
                                                     const std::string& popupTitle, const std::string& buttonTextContents,
                                                     PopupCallback buttonCallback, int track, bool canRewind) {
  PopupBase* p = Open(EType::Advertisement, track, canRewind);
  if (!p) return nullptr;
  // The title goes through the type's own SetPopUpTitle, not the SetTitleText slot, hence the
  // cast.
  if (auto* ad = dynamic_cast<Advertisement*>(p)) ad->SetPopUpTitle(popupTitle);
  p->SetSprite(std::move(advertisementSprite));
  p->SetButton1Text(buttonTextContents);
  p->AddListenerButton1(std::move(buttonCallback));
  return p;
}

// Takes no title: the sprite and the button caption carry the whole message. The sprite is moved
// in, so a caller that wants to keep it passes a copy of the pointer.
PopupBase* PopupExtension::CreateAffiliateOrNull(std::shared_ptr<engine::Sprite> affiliateSprite,
                                                 const std::string& buttonTextContents, PopupCallback buttonCallback,
                                                 int track, bool canRewind) {
  PopupBase* p = Open(EType::Affiliate, track, canRewind);
  if (!p) return nullptr;
  p->SetSprite(std::move(affiliateSprite));
  p->SetButton1Text(buttonTextContents);
  p->AddListenerButton1(std::move(buttonCallback));
  return p;
}

PopupBase* PopupExtension::CreateReviewStarOrNull(const std::string& titleTextContents,
                                                  std::function<void(int)> starCallback, int track, bool canRewind) {
  PopupBase* p = Open(EType::ReviewStar, track, canRewind);
  if (!p) return nullptr;
  p->SetTitleText(titleTextContents);
  // The star callback takes an int and not the popup, so it does not fit the PopupCallback slots
  // and needs the concrete type. A caller that wants to close or change the popup from it has to
  // keep the returned pointer.
  if (auto* stars = dynamic_cast<ReviewStar*>(p)) {
    stars->SetColorStarSprite(_starColorSpr);
    stars->SetEmptyStarSpirte(_starEmptySpr);
    stars->AddListenerStar(std::move(starCallback));
  }
  return p;
}

PopupBase* PopupExtension::CreateReviewInputOrNull(const std::string& titleTextContents,
                                                   const std::string& buttonTextContents,
                                                   const std::string& placeholderTextContents,
                                                   PopupCallback buttonCallback, int track, bool canRewind) {
  PopupBase* p = Open(EType::ReviewInput, track, canRewind);
  if (!p) return nullptr;
  p->SetTitleText(titleTextContents);
  p->SetButton1Text(buttonTextContents);
  // The placeholder has no slot in PopupBase, so it is set through the concrete type; the title
  // and button use the common slots.
  if (auto* input = dynamic_cast<ReviewInput*>(p)) input->SetPlaceholderText(placeholderTextContents);
  p->AddListenerButton1(std::move(buttonCallback));
  return p;
}

PopupBase* PopupExtension::CreateKidslockOrNull(const std::string& titleTextContents, const std::string& yellow,
                                                const std::string& green, const std::string& blue,
                                                PopupCallback successCallback, int track, bool canRewind) {
  PopupBase* p = Open(EType::Kidslock, track, canRewind);
  if (!p) return nullptr;
  if (auto* lock = dynamic_cast<Kidslock*>(p)) {
    // The title is a format, not finished text: "Touch {0}, {1} and {2}" with the drawn order 1,
    // 2, 0 reads "Touch green, blue and yellow". The words have to be passed as yellow, green,
    // blue, because their positions become the colour indices.
    lock->SetQuestion(titleTextContents, yellow, green, blue);
    // Sprites follow the same order as the words: circle 1 is index 0, yellow. Swapping two of
    // them would make the right answer look wrong on screen.
    lock->SetCircle1Sprite(_kidslockCircleYellowSpr);
    lock->SetCircle2Sprite(_kidslockCircleGreenSpr);
    lock->SetCircle3Sprite(_kidslockCircleBlueSpr);
    // Success does not close the popup, so the callback has to do that with the popup it receives.
    lock->AddListenerSuccess(std::move(successCallback));
  }
  return p;
}

PopupBase* PopupExtension::CreateSettingOrNull(const std::string& likeButtonTextContents,
                                               const std::string& privacyTextContents, const std::string& gdprSettingText,
                                               PopupCallback likeButtonCallback, PopupCallback privacyButtonCallback,
                                               PopupCallback gdprSettingButtonCallback, int track, bool canRewind) {
  PopupBase* p = Open(EType::Setting, track, canRewind);
  if (!p) return nullptr;
  // Filling starts at button 2: like, privacy and GDPR take slots 2, 3 and 4, and slot 1 is left
  // untouched here. Captions and callbacks have to keep the same numbers.
  p->SetButton2Text(likeButtonTextContents);
  p->SetButton3Text(privacyTextContents);
  p->SetButton4Text(gdprSettingText);
  p->AddListenerButton2(std::move(likeButtonCallback));
  p->AddListenerButton3(std::move(privacyButtonCallback));
  p->AddListenerButton4(std::move(gdprSettingButtonCallback));
  // Both icons belong to the concrete type, so they are set after the common slots and skipped if
  // the cast fails.
  if (auto* setting = dynamic_cast<Scripts::Types::Setting*>(p)) {
    setting->SetLikeSprite(_settingLikeSpr);
    setting->SetPriavcySprite(_settingPrivacySpr);
  }
  return p;
}

PopupBase* PopupExtension::CreateHomeOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                                            const std::string& buttonTextContents, PopupCallback buttonCallback,
                                            int track, bool canRewind) {
  PopupBase* p = Open(EType::Home, track, canRewind);
  if (!p) return nullptr;
  // The picture is fixed to the cached icon; callers choose just the texts and the callback.
  p->SetSprite(_quitTavoSpr);
  p->SetTitleText(titleTextContents);
  p->SetSubTitleText(subTextContents);
  p->SetButton1Text(buttonTextContents);
  p->AddListenerButton1(std::move(buttonCallback));
  return p;
}

// Same slots as CreateHomeOrNull apart from the sprite, which is not set here.
PopupBase* PopupExtension::CreatePrivacyPolicyOrNull(const std::string& titleTextContents,
                                                     const std::string& subTextContents,
                                                     const std::string& buttonTextContents, PopupCallback buttonCallback,
                                                     int track, bool canRewind) {
  PopupBase* p = Open(EType::PrivacyPolicy, track, canRewind);
  if (!p) return nullptr;
  p->SetTitleText(titleTextContents);
  p->SetSubTitleText(subTextContents);
  p->SetButton1Text(buttonTextContents);
  p->AddListenerButton1(std::move(buttonCallback));
  return p;
}

}  // namespace Pavix::Module::Popup
