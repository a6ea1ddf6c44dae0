// Affiliate: an event picture with one confirm button (the home screen's event
// popups). Supports the picture (sized to its sprite), button 1 and the exit
// button; no title. The frame is not resized.
#pragma once

#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup {

class Affiliate : public ConfirmPopup {
 public:
  engine::Ref<engine::ui::Image> affiliateImage;

  void Awake() override;
  // Button W = caption W + 160; button Y = -(button H / 2 + picture H / 2 - 20).
  void ResetPadding() override;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
};

}  // namespace Pavix::Module::Popup
