/*
 * Sizes a message frame around its icon, title and button, using rectangles cached in Awake.
 */
#include "module/popup/exception.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

void Exception::Awake() {
  PopupBase::Awake();
  _titleImageRectTr = Layout::RectOf(titleImage.Get());
  _titleTextRectTr = Layout::RectOf(titleText.Get());
  _confirmButtonRectTr = Layout::RectOf(confirmButton.Get());
}

void Exception::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* icon = _titleImageRectTr.Get();
  engine::ui::RectTransform* title = _titleTextRectTr.Get();
  engine::ui::RectTransform* button = _confirmButtonRectTr.Get();
  engine::Vector2 t = SizeOf(title);
  float iconH = SizeOf(icon).y;
  // A 300 x 40 title, an icon 120 high and a button 100 high give 560 x (40 + 120 + 204 + 100) =
  // 560 x 464.
  engine::Vector2 frame{t.x + 260.0f, t.y + iconH + 204.0f + SizeOf(button).y};
  SetSize(RectOf(backgroundImage.Get()), frame);
  SetY(icon, kTitleTop);
  // With that icon the title goes to -229, which is 42 further down than the icon's Y plus its
  // height.
  SetY(title, -109.0f - iconH);
  FitButtonToCaption(button, RectOf(confirmText.Get()));
  PlaceBottomButton(button, frame.y);
}

void Exception::SetTitleText(const std::string& contents) { SetTextOf(titleText, contents); }

void Exception::SetSprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteNative(titleImage, std::move(sprite)); }

}  // namespace Pavix::Module::Popup
