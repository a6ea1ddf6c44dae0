// Advertisement: the promoted picture with a title and one confirm button (the
// home screen's cross-promotion). SetTitleText is not supported; the title is
// set by SetPopUpTitle. Supports the picture (sized to its sprite), button 1
// and the exit button. The frame is not resized.
#pragma once

#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup {

class Advertisement : public ConfirmPopup {
 public:
  engine::Ref<engine::ui::Image> advertisementImage;
  engine::Ref<engine::ui::Text> titleText;

  void Awake() override;
  // Button W = caption W + 160; button Y = -(button H / 2 + picture H / 2 - 20).
  void ResetPadding() override;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
  void SetPopUpTitle(const std::string& contents);
};

}  // namespace Pavix::Module::Popup
