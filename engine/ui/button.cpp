/*
 * Runs onClick for left clicks and direct Press calls, while active and interactable.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) Press();
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
