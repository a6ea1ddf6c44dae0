// Button: a selectable that runs `onClick` when clicked (pressed and released
// over it) while it is interactable. A disabled Button component gets no events;
// a non-interactable one gets them and does nothing.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Runs onClick as a click would (when active and interactable).
  void Press();
};

}  // namespace engine::ui
