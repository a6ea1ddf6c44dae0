// ScriptedInput: an input source that plays a script of touches and keys, for
// tests and headless runs. Steps run one after the other on the source's own clock,
// which starts at its first Pump and advances by each frame's unscaled delta.
//
// Points are screen pixels (bottom-left origin) or world points; a world point is
// turned into a screen point by the function given to SetWorldToScreen (the player
// passes the main camera's conversion) when its step starts.
//
// Text form, one step a line ('#' starts a comment; "finger N" (0..31) before a step picks
// the finger, 0 by default; "world" before the numbers reads them as world units):
//   wait 0.5                  press 640 360            press world 1.5 -2
//   move 700 360 0.25         release                  tap 640 360
//   drag 100 100 400 100 0.5  key Space                back
//   pause                     resume
//   mousedown 1 640 360       mouseup 1 640 360        wheel -2      wheel 0.5 -2
// "mousedown B X Y" and "mouseup B X Y" put mouse button B (0 left, 1 right, 2 middle)
// down or up at a point, which also moves the mouse there; "wheel DY" or
// "wheel DX DY" turns the wheel by notches (y up). Mouse steps mark the mouse present.
// JSON form: an array of objects {"op": "press", "x": 640, "y": 360, "world": false,
// "finger": 0}; "drag" takes "from": [x, y], "to": [x, y], "seconds"; "move" takes
// "x", "y", "seconds"; "wait" takes "seconds"; "key" takes "key": "Space";
// "mousedown" and "mouseup" take "button", "x", "y"; "wheel" takes "x" (default 0)
// and "y".
//
// Timing: waits and move durations add up on the script's own timeline, so a step
// runs in the first frame at or after the sum of the waits before it, however the
// frames fall (a recording made at any frame rate replays at its times). A press,
// a release and a key stroke are posted at once; the input state
// shows a press and its release in consecutive frames. A move or drag over a
// duration posts one move a frame along a straight line and reaches its end point
// exactly; a drag then releases there. Main thread only.
//
// As an input source (Pump) the steps go straight into the input system. Play
// hands them to any ScriptOutput instead: the player passes one that turns them
// into window events, so a replay takes the road of a real mouse.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// Where the steps of a script go: touches in screen pixels, key strokes, pauses.
class ScriptOutput {
 public:
  virtual ~ScriptOutput() = default;
  virtual void Touch(int finger, TouchPhase phase, Vector2 screen) = 0;
  virtual void Key(KeyCode key, bool down) = 0;
  virtual void Pause(bool paused) = 0;
  // A mouse step's events (present, move, button, wheel). An output without a
  // mouse skips them, with one warning.
  virtual void Mouse(const InputEvent& e);
};

class ScriptedInput : public InputSource {
 public:
  using WorldToScreen = std::function<Vector2(Vector3 world)>;

  void SetWorldToScreen(WorldToScreen fn) { worldToScreen_ = std::move(fn); }

  // Steps, queued in call order.
  ScriptedInput& Wait(float seconds);
  ScriptedInput& Press(Vector2 screen, int finger = 0) { return Add(Op::Press, {screen, false}, {}, 0, finger); }
  ScriptedInput& PressWorld(Vector3 world, int finger = 0) { return Add(Op::Press, {world, true}, {}, 0, finger); }
  ScriptedInput& Move(Vector2 screen, float seconds = 0.0f, int finger = 0) {
    return Add(Op::Move, {screen, false}, {}, seconds, finger);
  }
  ScriptedInput& MoveWorld(Vector3 world, float seconds = 0.0f, int finger = 0) {
    return Add(Op::Move, {world, true}, {}, seconds, finger);
  }
  ScriptedInput& Release(int finger = 0) { return Add(Op::Release, {}, {}, 0, finger); }
  ScriptedInput& Tap(Vector2 screen, int finger = 0) { return Add(Op::Tap, {screen, false}, {}, 0, finger); }
  ScriptedInput& TapWorld(Vector3 world, int finger = 0) { return Add(Op::Tap, {world, true}, {}, 0, finger); }
  ScriptedInput& Drag(Vector2 from, Vector2 to, float seconds, int finger = 0) {
    return Add(Op::Drag, {from, false}, {to, false}, seconds, finger);
  }
  ScriptedInput& DragWorld(Vector3 from, Vector3 to, float seconds, int finger = 0) {
    return Add(Op::Drag, {from, true}, {to, true}, seconds, finger);
  }
  ScriptedInput& Key(KeyCode key);
  ScriptedInput& Back() { return Key(KeyCode::Escape); }
  ScriptedInput& MouseDown(int button, Vector2 screen) { return AddButton(Op::MouseDown, button, screen); }
  ScriptedInput& MouseUp(int button, Vector2 screen) { return AddButton(Op::MouseUp, button, screen); }
  ScriptedInput& Wheel(Vector2 delta) { return AddButton(Op::Wheel, 0, delta); }
  ScriptedInput& Pause() { return Add(Op::Pause, {}, {}, 0, 0); }
  ScriptedInput& Resume() { return Add(Op::Resume, {}, {}, 0, 0); }

  // Appends the steps of a script (text or JSON). On an error nothing is appended
  // and false is returned with a log line naming the line or entry.
  bool Load(const std::string& script);
  bool LoadFile(const std::string& path);

  // True when every step has run and no move is under way.
  bool Done() const { return steps_.empty() && !motion_.active && waitUntil_ <= now_ + kSlack; }

  void Pump(InputSystem& input, float dt) override;
  // The same clock and steps as Pump, to another output.
  void Play(ScriptOutput& out, float dt);

 private:
  enum class Op { Wait, Press, Move, Release, Tap, Drag, Key, Pause, Resume, MouseDown, MouseUp, Wheel };
  struct Point { Vector3 p; bool world = false; };
  struct Step {
    Op op = Op::Wait;
    Point a, b;
    float seconds = 0.0f;
    int finger = 0;
    int button = 0;  // MouseDown, MouseUp
    KeyCode key = KeyCode::None;
  };
  struct Motion {
    bool active = false, release = false;
    int finger = 0;
    Vector2 from, to;
    double t0 = 0.0;
    float duration = 0.0f;
  };

  ScriptedInput& Add(Op op, Point a, Point b, float seconds, int finger);
  ScriptedInput& AddButton(Op op, int button, Vector2 v);  // v: a point, or the wheel's delta
  struct Line;
  static bool SplitLine(const std::vector<std::string>& words, const std::string& where, Line& out);
  static bool MakeStep(const Line& line, const std::string& where, Step& out);
  // `unit` and `first` name the lines in log lines ("line" from 1, "entry" from 0).
  static bool ParseText(const std::string& text, std::deque<Step>& out, const char* unit, int first);
  static bool ParseJson(const std::string& text, std::deque<Step>& out);
  bool ToScreen(const Point& p, Vector2& out) const;
  bool RunMotion(ScriptOutput& out);  // false while the motion goes on
  void Run(const Step& s, ScriptOutput& out);

  std::deque<Step> steps_;
  std::map<int, Vector2> last_;  // each finger's last posted position
  Motion motion_;
  WorldToScreen worldToScreen_;
  static constexpr double kSlack = 1e-5;  // a step due this close after a frame runs in it
  double now_ = 0.0;
  double prevNow_ = -1.0;
  double cursor_ = 0.0;      // the script time of the step being run: waits add up on it
  double waitUntil_ = 0.0;
  bool started_ = false;
};

}  // namespace engine
