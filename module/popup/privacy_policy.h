// PrivacyPolicy: the privacy agreement: a title, a subtitle with links and one
// confirm button, all rich texts. Supports the title, the subtitle (laid out at
// once, so its links can be hit test straight away), button 1 and the exit
// button. The template fixes its layout.
#pragma once

#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup {

class PrivacyPolicy : public ConfirmPopup {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> subTitleText;

  void SetTitleText(const std::string& contents) override;
  void SetSubTitleText(const std::string& contents) override;
};

}  // namespace Pavix::Module::Popup
