/*
 * Lays out a promoted picture with its button beneath, once at creation and again whenever
 * ConfirmPopup::Update asks.
 */
#include "module/popup/advertisement.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

void Advertisement::Awake() {
  PopupBase::Awake();
  ResetPadding();
}

void Advertisement::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* button = RectOf(confirmButton.Get());
  FitButtonToCaption(button, RectOf(confirmText.Get()));
  // With a picture 600 high and a button 100 high, Y = -(50 + 300 - 20) = -330.
  PlaceButtonUnderPicture(button, SizeOf(RectOf(advertisementImage.Get())).y);
}

void Advertisement::SetSprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteNative(advertisementImage, std::move(sprite)); }

void Advertisement::SetPopUpTitle(const std::string& contents) { SetTextOf(titleText, contents); }

}  // namespace Pavix::Module::Popup
