/*
 * Describes the popup classes to the engine's type registry, giving each a string name and, where
 * it has them, its base class and its named fields and methods. RegisterPopupTypes is the entry
 * point: it adds the manager, PopupBase and Toast, then passes the same registry to two helpers
 * for the concrete popups. Base classes are added before the classes that name them as base. The
 * strings are separate from the C++ identifiers, so renaming a member does not change the name it
 * is registered under.
 */
#include "module/popup/register.h"

#include "engine/core/engine.h"
#include "module/popup/advertisement.h"
#include "module/popup/affiliate.h"
#include "module/popup/confirm_popup.h"
#include "module/popup/exception.h"
#include "module/popup/home.h"
#include "module/popup/image4_button.h"
#include "module/popup/kidslock.h"
#include "module/popup/popup_base.h"
#include "module/popup/popup_manager.h"
#include "module/popup/privacy_policy.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"
#include "module/popup/setting.h"
#include "module/popup/simple_one_button.h"
#include "module/popup/toast.h"

namespace Pavix::Module::Popup {

namespace {

// Adds ConfirmPopup and the popups built on it, and then Setting. PopupBase has to be registered
// by the caller first to keep bases ahead of derived types.
void RegisterMessageTypes(engine::TypeRegistry& types) {
  using Scripts::Types::Setting;
  using Scripts::Types::SimpleOneButton;
  // The confirm text and button are listed once here. The types below that name ConfirmPopup as
  // base leave them out and add just their own members.
  types.Add<ConfirmPopup>("ConfirmPopup")
      .Base<PopupBase>()
      .Field("confirmText", &ConfirmPopup::confirmText)
      .Field("confirmButton", &ConfirmPopup::confirmButton);
  types.Add<SimpleOneButton>("SimpleOneButton")
      .Base<ConfirmPopup>()
      .Field("backgroundImage", &SimpleOneButton::backgroundImage)
      .Field("titleText", &SimpleOneButton::titleText);
  types.Add<Exception>("Exception")
      .Base<ConfirmPopup>()
      .Field("backgroundImage", &Exception::backgroundImage)
      .Field("titleImage", &Exception::titleImage)
      .Field("titleText", &Exception::titleText);
  // textInterval is a plain number among the references: the gap between title and subtitle, which
  // also counts towards the frame's height.
  types.Add<Home>("Home")
      .Base<ConfirmPopup>()
      .Field("backgroundImage", &Home::backgroundImage)
      .Field("titleImage", &Home::titleImage)
      .Field("titleText", &Home::titleText)
      .Field("subTitleText", &Home::subTitleText)
      .Field("textInterval", &Home::textInterval);
  types.Add<Advertisement>("Advertisement")
      .Base<ConfirmPopup>()
      .Field("advertisementImage", &Advertisement::advertisementImage)
      .Field("titleText", &Advertisement::titleText);
  types.Add<Affiliate>("Affiliate").Base<ConfirmPopup>().Field("affiliateImage", &Affiliate::affiliateImage);
  types.Add<PrivacyPolicy>("PrivacyPolicy")
      .Base<ConfirmPopup>()
      .Field("backgroundImage", &PrivacyPolicy::backgroundImage)
      .Field("titleText", &PrivacyPolicy::titleText)
      .Field("subTitleText", &PrivacyPolicy::subTitleText);
  // Derives straight from PopupBase, so it has no confirm button and lists three buttons of its
  // own. GdprSettingButtonRoot is spelled with a capital in both the string and the member.
  types.Add<Setting>("Setting")
      .Base<PopupBase>()
      .Field("backgroundImage", &Setting::backgroundImage)
      .Field("likeImage", &Setting::likeImage)
      .Field("privacyImage", &Setting::privacyImage)
      .Field("likeText", &Setting::likeText)
      .Field("privacyText", &Setting::privacyText)
      .Field("gdprSettingText", &Setting::gdprSettingText)
      .Field("likeButton", &Setting::likeButton)
      .Field("privacyButton", &Setting::privacyButton)
      .Field("gdprSettingButton", &Setting::gdprSettingButton)
      .Field("GdprSettingButtonRoot", &Setting::GdprSettingButtonRoot)
      .Field("buttonsRectTr", &Setting::buttonsRectTr);
}

// Adds the popups that take answers or choices from the player. They all derive directly from
// PopupBase, so none inherits the confirm fields and ReviewInput lists its own.
void RegisterInteractiveTypes(engine::TypeRegistry& types) {
  // The two colours are written like constants but are registered as fields like the rest.
  // ResetQuestion is the one method registered by name in this group.
  types.Add<Kidslock>("Kidslock")
      .Base<PopupBase>()
      .Field("backgroundImage", &Kidslock::backgroundImage)
      .Field("titleText", &Kidslock::titleText)
      .Field("circle1Button", &Kidslock::circle1Button)
      .Field("circle2Button", &Kidslock::circle2Button)
      .Field("circle3Button", &Kidslock::circle3Button)
      .Field("buttonsRect", &Kidslock::buttonsRect)
      .Field("ACTIVE_COLOR", &Kidslock::ACTIVE_COLOR)
      .Field("INACTIVE_COLOR", &Kidslock::INACTIVE_COLOR)
      .Method("ResetQuestion", &Kidslock::ResetQuestion);
  types.Add<ReviewStar>("ReviewStar")
      .Base<PopupBase>()
      .Field("backgroundImage", &ReviewStar::backgroundImage)
      .Field("startButtons", &ReviewStar::startButtons)
      .Field("titleText", &ReviewStar::titleText)
      .Field("starsRectTr", &ReviewStar::starsRectTr);
  // The two limits are registered along with the references, so they too can be reached by name.
  types.Add<ReviewInput>("ReviewInput")
      .Base<PopupBase>()
      .Field("LIMITED_INPUT_TEXT_LEN", &ReviewInput::LIMITED_INPUT_TEXT_LEN)
      .Field("backgroundImage", &ReviewInput::backgroundImage)
      .Field("buttonImage", &ReviewInput::buttonImage)
      .Field("titleText", &ReviewInput::titleText)
      .Field("confirmText", &ReviewInput::confirmText)
      .Field("textLimitText", &ReviewInput::textLimitText)
      .Field("placeholderText", &ReviewInput::placeholderText)
      .Field("activeButtonSprite", &ReviewInput::activeButtonSprite)
      .Field("inactiveButtonSprite", &ReviewInput::inactiveButtonSprite)
      .Field("confirmButton", &ReviewInput::confirmButton)
      .Field("contentsInput", &ReviewInput::contentsInput)
      .Field("FORCE_NEWLINE_LIMIT", &ReviewInput::FORCE_NEWLINE_LIMIT);
  types.Add<Image4Button>("Image4Button").Base<PopupBase>().Field("imageButtons", &Image4Button::imageButtons);
}

}  // namespace

// Registers the whole popup module in one call and may be called again for the same engine, since
// a repeat returns before adding anything.
void RegisterPopupTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // PopupManager stands for the complete set. If it were registered somewhere else first, this
  // would return early and leave all the other popup types out.
  if (types.Find(typeid(PopupManager))) return;
  types.Add<PopupManager>("PopupManager").Method("DestroyPopup", &PopupManager::DestroyPopup);
  // Holds the members shared by the popups, so the derived entries do not repeat them. It comes
  // before both helpers, whose types name it as their base directly or through ConfirmPopup.
  types.Add<PopupBase>("PopupBase")
      .Field("trackNumber", &PopupBase::trackNumber)
      .Field("canRewind", &PopupBase::canRewind)
      .Field("inputedText", &PopupBase::inputedText)
      .Field("isAutoDestroy", &PopupBase::isAutoDestroy)
      .Field("isUpdateRefresh", &PopupBase::isUpdateRefresh)
      .Field("exitButton", &PopupBase::exitButton)
      .Field("onDestroyed", &PopupBase::onDestroyed)
      .Method("ResetPadding", &PopupBase::ResetPadding)
      .Method("HideExitButton", &PopupBase::HideExitButton);
  // Registered by name alone, with no base, fields or methods; a toast is not a PopupBase entry
  // here.
  types.Add<Toast>("Toast");
  RegisterMessageTypes(types);
  RegisterInteractiveTypes(types);
}

}  // namespace Pavix::Module::Popup
