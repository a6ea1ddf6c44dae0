// Toggle: an on/off selectable. A click flips `isOn` (SetIsOn), shows or hides
// `graphic` (the check mark, by its alpha) and runs onValueChanged(isOn) when
// the value changed. In a ToggleGroup, turning one on turns the others off, and
// a click on the one that is on does nothing unless the group allows switching
// off. SetIsOnWithoutNotify changes the value without running the event.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

class Graphic;
void RegisterWidgetTypes(TypeRegistry& registry);
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class ToggleGroup;
  friend void RegisterWidgetTypes(TypeRegistry&);
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
