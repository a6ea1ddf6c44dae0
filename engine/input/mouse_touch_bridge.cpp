/*
 * Turns window mouse calls into InputEvents, which all leave through Emit: first to the
 * InputSystem, then to the observer. Motion and button calls update pointer_ even when they post
 * nothing, because SecondFinger places its finger there. The down flags drop repeated calls, so
 * begins and ends alternate.
 */
#include "engine/input/mouse_touch_bridge.h"

namespace engine {

MouseTouchBridge::MouseTouchBridge(InputSystem& input, int screenHeight, bool mouseAsTouch)
    : input_(input), height_(screenHeight), asTouch_(mouseAsTouch) {
  Emit(InputEvent::MousePresent(!asTouch_));
}

void MouseTouchBridge::SetMouseAsTouch(bool on) {
  if (on == asTouch_) return;
  // Lift whatever the old mode holds, so nothing stays pressed across the switch.
  if (leftDown_) MouseButton(0, false, static_cast<int>(pointer_.x), height_ - 1 - static_cast<int>(pointer_.y));
  SecondFinger(false);
  // Changed only after the lifts above, since both calls read asTouch_; flipped earlier, they
  // would not end the fingers.
  asTouch_ = on;
  Emit(InputEvent::MousePresent(!asTouch_));
}

void MouseTouchBridge::Emit(const InputEvent& e) {
  input_.Post(e);
  if (observer_) observer_(e);
}

Vector2 MouseTouchBridge::ToScreen(int x, int y) const {
  return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

void MouseTouchBridge::MouseMotion(int x, int y) {
  pointer_ = ToScreen(x, y);
  if (!asTouch_)
    Emit(InputEvent::MouseMoved(pointer_));
  else if (leftDown_)
    Emit(InputEvent::TouchEvent(0, TouchPhase::Moved, pointer_));
}

void MouseTouchBridge::MouseButton(int button, bool down, int x, int y) {
  pointer_ = ToScreen(x, y);
  if (!asTouch_) {
    Emit(InputEvent::MouseButton(button, down, pointer_));
    return;
  }
  if (button != 0 || down == leftDown_) return;
  leftDown_ = down;
  Emit(InputEvent::TouchEvent(0, down ? TouchPhase::Began : TouchPhase::Ended, pointer_));
}

void MouseTouchBridge::MouseWheel(float dx, float dy) {
  if (!asTouch_) Emit(InputEvent::MouseWheel({dx, dy}));
}

void MouseTouchBridge::SecondFinger(bool down) {
  if (!asTouch_ || down == secondDown_) return;
  secondDown_ = down;
  // Stored only on the way down, so the finger lifts where it began, however far the pointer has
  // moved.
  if (down) secondAt_ = pointer_;
  Emit(InputEvent::TouchEvent(1, down ? TouchPhase::Began : TouchPhase::Ended, secondAt_));
}

}  // namespace engine
