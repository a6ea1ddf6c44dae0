/*
 * Makes a row of picture buttons act as a single choice: each click redraws the marks of the whole
 * row and then reports the index.
 */
#include "module/popup/image4_button.h"

#include "engine/core/game_object.h"

namespace Pavix::Module::Popup {

void Image4Button::Start() {
  PopupBase::Start();
  // The listeners hold this reference and check it at each click, so a click that finds no popup
  // does nothing.
  engine::Ref<Image4Button> self(this);
  for (int i = 0; i < static_cast<int>(imageButtons.size()); ++i) {
    engine::ui::Button* button = imageButtons[i].button.Get();
    // An empty slot is skipped but keeps its number, so the others still report their place in the
    // vector.
    if (!button) continue;
    button->onClick.AddListener(
        [self, i] {
          if (Image4Button* p = self.Get()) p->OnClickImageButton(i);
        },
        this);
  }
}

void Image4Button::SetExitButton(PopupCallback callback) { AddButtonListener(exitButton.Get(), std::move(callback)); }

void Image4Button::OnClickImageButton(int index) {
  for (int i = 0; i < static_cast<int>(imageButtons.size()); ++i) {
    const ImageButton& choice = imageButtons[i];
    if (engine::ui::Image* dim = choice.dim.Get()) dim->gameObject()->SetActive(i == index);
    if (engine::ui::Image* check = choice.check.Get()) check->gameObject()->SetActive(i == index);
  }
  // Called after the marks change, so the callback sees the new choice; it may be unset.
  if (onClickButton) onClickButton(index);
}

}  // namespace Pavix::Module::Popup
