// MouseTouchBridge: turns what a desktop window reports about its mouse into the
// raw input events of a phone, so the game sees the same touches it sees on a
// device. The window owns one and calls it from its event loop (main thread).
//
// Mouse as touch (the default): the left button is finger 0, its motion while held
// moves that finger, and the mouse reads as absent. A second finger for testing:
// while the modifier is held (SecondFinger(true)), finger 1 rests where the pointer
// was when the modifier went down; it lifts when the modifier goes up.
// With mouse as touch off, the mouse is reported as a mouse (present, buttons,
// position, wheel).
//
// Coordinates in: window pixels with the origin at the top-left corner. Out:
// screen pixels with the origin at the bottom-left, y = screenHeight - 1 - y.
#pragma once

#include <functional>

#include "engine/input/input.h"

namespace engine {

class MouseTouchBridge {
 public:
  explicit MouseTouchBridge(InputSystem& input, int screenHeight = 720, bool mouseAsTouch = true);

  void SetScreenHeight(int height) { height_ = height; }
  void SetMouseAsTouch(bool on);
  bool mouseAsTouch() const { return asTouch_; }

  void MouseMotion(int x, int y);
  void MouseButton(int button, bool down, int x, int y);  // 0 left, 1 right, 2 middle
  void MouseWheel(float dx, float dy);
  void SecondFinger(bool down);
  void Key(KeyCode key, bool down) { Emit(InputEvent::KeyEvent(key, down)); }
  // Sees every event the bridge posts, after it is posted (the player's --record).
  void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  // Window coordinates to screen coordinates.
  Vector2 ToScreen(int x, int y) const;

 private:
  void Emit(const InputEvent& e);
  InputSystem& input_;
  std::function<void(const InputEvent&)> observer_;
  int height_;
  bool asTouch_;
  bool leftDown_ = false;
  bool secondDown_ = false;
  Vector2 pointer_;
  Vector2 secondAt_;  // where the second finger rests
};

}  // namespace engine
