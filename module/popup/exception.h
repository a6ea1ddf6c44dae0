// Exception: an icon, a title and one confirm button (the internet error, the
// server and pack failures). Supports the title, the icon (sized to its
// sprite), button 1 and the exit button.
#pragma once

#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup {

class Exception : public ConfirmPopup {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Image> titleImage;
  engine::Ref<engine::ui::Text> titleText;

  // Takes the rectangles of the icon, the title and the confirm button.
  void Awake() override;
  // Frame = (title W + 260, title H + icon H + 204 + button H); icon Y = -67;
  // title Y = -109 - icon H; button W = caption W + 160, 53 above the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& contents) override;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;

 private:
  engine::Ref<engine::ui::RectTransform> _titleImageRectTr;
  engine::Ref<engine::ui::RectTransform> _titleTextRectTr;
  engine::Ref<engine::ui::RectTransform> _confirmButtonRectTr;
};

}  // namespace Pavix::Module::Popup
