// Home: an icon, a title, a subtitle and one confirm button. Supports the
// title, the subtitle, the icon (sized to its sprite), button 1 and the exit
// button. `textInterval` (set in the template) is the gap under the title.
#pragma once

#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup {

class Home : public ConfirmPopup {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Image> titleImage;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> subTitleText;
  float textInterval = 0.0f;

  // Takes the rectangles of its parts, then lays out once.
  void Awake() override;
  // Frame = (title W + 260, title H + icon H + 204 + textInterval + subtitle H +
  // button H); icon Y = -67; title Y = -109 - icon H; subtitle Y = title Y -
  // title H - textInterval; button W = caption W + 160, 53 above the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& contents) override;
  void SetSubTitleText(const std::string& contents) override;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;

 private:
  engine::Ref<engine::ui::RectTransform> _titleImageRectTr;
  engine::Ref<engine::ui::RectTransform> _titleTextRectTr;
  engine::Ref<engine::ui::RectTransform> _subTitleTextRectTr;
  engine::Ref<engine::ui::RectTransform> _confirmButtonRectTr;
};

}  // namespace Pavix::Module::Popup
