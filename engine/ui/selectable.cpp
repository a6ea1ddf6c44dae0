/*
 * Keeps hover and press flags from pointer events and turns them, with the interactable state,
 * into one tint on the target graphic. The events, SetInteractable, OnEnable and Update all end in
 * UpdateVisual, which works the colour out afresh; running it in Update is what picks up changes
 * in the canvas groups above.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  UpdateVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::At(gameObject()).interactable; }

void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; UpdateVisual(); }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; UpdateVisual(); }

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // Recorded even while not interactable; UpdateVisual and the subclasses do the check.
  down_ = true;
  UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  down_ = false;
  UpdateVisual();
}

void Selectable::OnDisable() {
  // Cleared so that the widget doesn't come back looking hovered or held when it is enabled again.
  inside_ = down_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->CrossFadeColor(Color::White());
}

void Selectable::UpdateVisual() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  if (!IsInteractable()) c = colors.disabledColor;
  else if (down_) c = colors.pressedColor;
  else if (IsSelected()) c = colors.selectedColor;
  else if (inside_) c = colors.highlightedColor;
  g->CrossFadeColor(c * colors.colorMultiplier);
}

}  // namespace engine::ui
