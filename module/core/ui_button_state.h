// UIButtonState: the pointer-state base of the module's buttons.
//
// It takes the UI event system's enter, exit, down and up events (UiEvents phase,
// only while the component is enabled on an active object) and hands each to an
// overridable handler of the same name; in this base all four do nothing.
// Subclasses call the base handler first, then do their own work.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace Pavix::Module::Core {

class UIButtonState : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
 public:
  void OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnPointerExit(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnPointerDown(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnPointerUp(engine::ui::PointerEventData& /*eventData*/) override {}
};

}  // namespace Pavix::Module::Core
