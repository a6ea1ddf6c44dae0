/*
 * Keeps an event popup's confirm button fitted to its caption and placed by the picture's height.
 */
#include "module/popup/affiliate.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

void Affiliate::Awake() {
  PopupBase::Awake();
  ResetPadding();
}

void Affiliate::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* button = RectOf(confirmButton.Get());
  FitButtonToCaption(button, RectOf(confirmText.Get()));
  // The height is read at each layout, so a picture resized by SetSprite moves the button next
  // time.
  PlaceButtonUnderPicture(button, SizeOf(RectOf(affiliateImage.Get())).y);
}

void Affiliate::SetSprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteNative(affiliateImage, std::move(sprite)); }

}  // namespace Pavix::Module::Popup
