// ToggleGroup: at most one of its toggles is on. With allowSwitchOff false a
// group keeps one on once one was turned on (a click on it does nothing).
// Toggles join when they are enabled with the group set and leave when disabled.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public engine::Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle of the group off (each runs its event when it changed).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
