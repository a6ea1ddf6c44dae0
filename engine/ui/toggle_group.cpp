/*
 * Holds references to the registered toggles and turns the others off when one goes on. Empty
 * references are dropped when a toggle joins or leaves and are skipped when the list is read.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return r.IsEmpty(); });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.IsEmpty() || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Works on a copy, because a listener may enable or disable toggles, which changes toggles_
  // during the loop.
  const std::vector<Ref<Toggle>> list = toggles_;
  for (const Ref<Toggle>& r : list) {
    Toggle* t = r.Get();
    if (!t || t == on || !t->isOn_) continue;
    // Written directly instead of through Set, which would refuse to turn a toggle off while
    // allowSwitchOff is false.
    t->isOn_ = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool saved = allowSwitchOff;
  // Lifted for the loop, as Set would otherwise return early for each enabled toggle, and put back
  // afterwards.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = saved;
}

}  // namespace engine::ui
