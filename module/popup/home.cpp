/*
 * Stacks icon, title, subtitle and button in a frame that grows with their heights; Awake caches
 * the rectangles that each later layout measures and moves.
 */
#include "module/popup/home.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

void Home::Awake() {
  PopupBase::Awake();
  _titleImageRectTr = Layout::RectOf(titleImage.Get());
  _titleTextRectTr = Layout::RectOf(titleText.Get());
  _subTitleTextRectTr = Layout::RectOf(subTitleText.Get());
  _confirmButtonRectTr = Layout::RectOf(confirmButton.Get());
  // Must follow the four assignments above, because the layout works on the cached rectangles.
  ResetPadding();
}

void Home::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* icon = _titleImageRectTr.Get();
  engine::ui::RectTransform* title = _titleTextRectTr.Get();
  engine::ui::RectTransform* sub = _subTitleTextRectTr.Get();
  engine::ui::RectTransform* button = _confirmButtonRectTr.Get();
  engine::Vector2 t = SizeOf(title);
  float iconH = SizeOf(icon).y;
  // Only the title sets the width; a wider subtitle does not widen the frame. For heights of title
  // 40, icon 120, subtitle 30 and button 100 with textInterval 10, the height is 504.
  engine::Vector2 frame{t.x + 260.0f, t.y + iconH + 204.0f + textInterval + SizeOf(sub).y + SizeOf(button).y};
  SetSize(RectOf(backgroundImage.Get()), frame);
  SetY(icon, kTitleTop);
  float titleY = -109.0f - iconH;
  SetY(title, titleY);
  // With those sizes the title is at -229 and the subtitle at -229 - 40 - 10 = -279.
  SetY(sub, titleY - t.y - textInterval);
  FitButtonToCaption(button, RectOf(confirmText.Get()));
  PlaceBottomButton(button, frame.y);
}

void Home::SetTitleText(const std::string& contents) { SetTextOf(titleText, contents); }

void Home::SetSubTitleText(const std::string& contents) { SetTextOf(subTitleText, contents); }

void Home::SetSprite(std::shared_ptr<engine::Sprite> sprite) { SetSpriteNative(titleImage, std::move(sprite)); }

}  // namespace Pavix::Module::Popup
