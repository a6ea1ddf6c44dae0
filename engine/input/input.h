// Input: the frame's view of the mouse, the touches, the keys and the application
// pause and focus, as game code reads it through the static facade `Input::`.
//
// Who owns what: the InputSystem service (one per Engine, added by InstallInput)
// owns the frame state and a queue of raw events. Raw events come from sources:
// the window posts what the OS reports, the scripted source replays a test script.
// A source either posts events at any time on the main thread (Post) or is polled
// once per frame (AddSource; Pump runs first in the Input phase).
//
// Frame phase: FramePhase::Input builds this frame's state from the queued events.
// Everything read between two Input phases (Update, routines, tweens, UI events)
// sees the same state: a press is "down" for exactly one frame, "held" while it
// lasts and "up" for exactly one frame.
//
// Rules the state builder keeps:
// - Positions are screen pixels with the origin at the bottom-left corner.
// - Per frame, a button, key or finger changes phase at most once. An event that
//   would change it a second time (a press and its release posted together) and
//   every event after it wait for the next frame, so no press goes unseen.
// - Touch phases: Began and Ended/Canceled last one frame; a touch that did not
//   move is Stationary; ended and cancelled touches are gone the frame after.
// - multiTouchEnabled false: a finger that comes down while another is down is not
//   reported at all (nor its moves and lift). simulateMouseWithTouches true: the first finger
//   also drives mouse button 0 and the mouse position, as on a phone.
// - Escape is the device's back key.
// - Application pause: held touches are cancelled (the finger is gone when the app
//   comes back), then Engine::SetApplicationPaused runs; focus goes to
//   Engine::SetApplicationFocus.
// Main thread only. Post is safe from component hooks and callbacks; the event
// lands in the next Input phase.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;        // screen pixels, bottom-left origin
  Vector2 deltaPosition;   // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Key codes with the values a 2D engine uses (ASCII where one exists).
enum class KeyCode {
  None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};

// "Escape", "Space", "A", "Alpha1", "LeftShift", "F1", ... ; None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

// One raw event, as a source reports it. Build them with the factory functions.
struct InputEvent {
  enum class Kind { MousePresence, MouseMove, MouseButton, MouseWheel, Touch, Key, Pause, Focus };
  Kind kind = Kind::MouseMove;
  Vector2 position{};               // MouseMove, MouseButton, Touch: screen pixels, bottom-left
  Vector2 wheel{};                  // MouseWheel: x right, y up (one notch = 1)
  int id = 0;                       // MouseButton: 0 left, 1 right, 2 middle; Touch: finger id
  bool on = false;                  // button or key down; paused; focused; mouse present
  TouchPhase phase = TouchPhase::Began;  // Touch: Began, Moved, Ended or Canceled
  KeyCode key = KeyCode::None;

  static InputEvent MousePresent(bool present);
  static InputEvent MouseMoved(Vector2 pos);
  static InputEvent MouseButton(int button, bool down, Vector2 pos);
  static InputEvent MouseWheel(Vector2 delta);
  static InputEvent TouchEvent(int finger, TouchPhase phase, Vector2 pos);
  static InputEvent KeyEvent(KeyCode key, bool down);
  static InputEvent Pause(bool paused);
  static InputEvent Focus(bool focused);
};

class InputSystem;

// A source polled once per frame, at the start of the Input phase, with the frame's
// unscaled delta. It posts what happened since the last frame through input.Post.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Pump(InputSystem& input, float dt) = 0;
};

// The engine service holding the frame's input state.
class InputSystem {
 public:
  explicit InputSystem(Engine* engine = nullptr) : engine_(engine) {}

  // Raw feed. Events are applied, in order, in the next Input phase.
  void Post(const InputEvent& e) { queue_.push_back(e); }
  void AddSource(std::shared_ptr<InputSource> source);
  void RemoveSource(const InputSource* source);
  // The Input phase: pump sources, then build the frame state from the queue.
  void BeginFrame(float dt);

  // Frame state.
  bool mousePresent() const { return mousePresent_; }
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return {mousePos_.x, mousePos_.y, 0.0f}; }
  Vector2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKeyDown(KeyCode key) const;
  bool GetKey(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKeyDown() const;
  bool applicationPaused() const { return paused_; }
  bool applicationFocused() const { return focused_; }

  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool simulateMouseWithTouches() const { return simulateMouse_; }
  void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
  // Drops every queued event and all held state (tests, a scene reset).
  void Reset();

 private:
  static constexpr int kButtons = 3;
  struct Edge { bool down = false, held = false, up = false; };
  struct Frame;  // what changed this frame (defined in input_system.cpp)
  bool Apply(const InputEvent& e, Frame& f);
  bool ApplyTouch(const InputEvent& e, Frame& f);
  bool ApplyKey(const InputEvent& e, Frame& f);
  bool ApplyButton(int button, bool down, Frame& f);
  void AgeState();
  void CancelTouches(Frame& f);
  Touch* FindTouch(int finger);

  Engine* engine_;
  std::vector<InputEvent> queue_;
  std::vector<std::shared_ptr<InputSource>> sources_;
  bool mousePresent_ = false;
  Edge buttons_[kButtons];
  Vector2 mousePos_;
  Vector2 wheel_;
  std::vector<Touch> touches_;
  std::vector<KeyCode> keysHeld_, keysDown_, keysUp_;
  int mouseFinger_ = -1;   // the finger that drives the mouse, -1 for none
  bool multiTouch_ = true;
  bool simulateMouse_ = true;
  bool paused_ = false;
  bool focused_ = true;
};

// Static facade over the current engine's InputSystem, as game code calls it. With
// no engine or no input service every query reads as idle (no mouse, no touch).
namespace Input {
bool mousePresent();
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
Vector2 mouseScrollDelta();
int touchCount();
// The touch at an index of this frame's list; out of range: a log line and a default.
Touch GetTouch(int index);
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKeyDown();
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool on);
bool simulateMouseWithTouches();
void SetSimulateMouseWithTouches(bool on);
}  // namespace Input

}  // namespace engine
