/*
 * Both queries ask the event system current at the time of the call, which may be null.
 */
#include "module/input/util.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace Pavix::Module::Input {

bool Util::IsMouseOverUI() {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  return es && es->IsPointerOverGameObject();
}

bool Util::IsTouchOverUI(int touchIndex) {
  // With two touches, index 2 takes this path, so GetTouch receives only 0 or 1.
  if (touchIndex < 0 || touchIndex >= engine::Input::touchCount()) return IsMouseOverUI();
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  return es && es->IsPointerOverGameObject(engine::Input::GetTouch(touchIndex).fingerId);
}

}  // namespace Pavix::Module::Input
