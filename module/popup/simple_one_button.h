// SimpleOneButton: a title and one confirm button in a frame that fits them
// (notices, questions, messages). Supports the title, button 1 and the exit button.
#pragma once

#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup::Scripts::Types {

class SimpleOneButton : public ConfirmPopup {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Text> titleText;

  void Awake() override;
  // Button W = caption W + 160; frame = (title W + 260, title H + button H + 162);
  // title Y = -67; the button 53 above the frame's bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& contents) override;
};

}  // namespace Pavix::Module::Popup::Scripts::Types
