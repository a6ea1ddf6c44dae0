/*
 * Sizes a frame around a title and the inherited confirm button, first in Awake. Setting the title
 * does not itself redo the layout.
 */
#include "module/popup/simple_one_button.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup::Scripts::Types {

void SimpleOneButton::Awake() {
  PopupBase::Awake();
  ResetPadding();
}

void SimpleOneButton::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* button = RectOf(confirmButton.Get());
  engine::ui::RectTransform* title = RectOf(titleText.Get());
  FitButtonToCaption(button, RectOf(confirmText.Get()));
  engine::Vector2 t = SizeOf(title);
  // A title of 400 x 60 and a button 100 high give a frame of 660 x 322. The button is placed last
  // because its position depends on this height.
  engine::Vector2 frame{t.x + 260.0f, t.y + SizeOf(button).y + 162.0f};
  SetSize(RectOf(backgroundImage.Get()), frame);
  SetY(title, kTitleTop);
  PlaceBottomButton(button, frame.y);
}

void SimpleOneButton::SetTitleText(const std::string& contents) { SetTextOf(titleText, contents); }

}  // namespace Pavix::Module::Popup::Scripts::Types
