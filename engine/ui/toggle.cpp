/*
 * Keeps an on/off value in step with its graphic, its event and its group. Clicks and both setters
 * end in Set, which may refuse, then stores the value, lets the group turn the others off, fades
 * the graphic and runs the event last. Group membership follows OnEnable and OnDisable.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = Ref<ToggleGroup>(g);
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    // Joining while on makes this toggle the group's chosen one, and the others turned off run
    // their events.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Start() {
  // A group set in scene data holds one toggle on, the first found on.
  if (ToggleGroup* g = group_.Get(); g && isOn_) g->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // A disabled toggle ignores its group, so it can be turned off even when allowSwitchOff is
  // false.
  ToggleGroup* g = isActiveAndEnabled() ? group_.Get() : nullptr;
  if (!on && g && !g->allowSwitchOff) return;  // the group keeps its one toggle on
  // Stored before the group is told, so listeners of the toggles being turned off already see this
  // one on.
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine::ui
