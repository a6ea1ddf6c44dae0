// Util: whether the pointer or a touch is over a UI element, as the UI event
// system raycast it in this frame's UiEvents phase. Without an event system
// nothing is over the UI. Main thread; read any time after the UiEvents phase.
#pragma once

namespace Pavix::Module::Input {

class Util {
 public:
  Util() = delete;

  // Whether the mouse pointer is over a UI element.
  static bool IsMouseOverUI();
  // Whether the touch at this index of the frame's list is over a UI element; an
  // index outside the list asks about the mouse.
  static bool IsTouchOverUI(int touchIndex);
};

}  // namespace Pavix::Module::Input
