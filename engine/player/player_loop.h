// PlayerLoop: one frame of the player, the same road for a window and for a
// headless run (a NullWindow behind the same Window interface):
//
//   scripted steps -> window events -> PollEvents -> mouse-to-touch bridge
//     -> input system -> Engine::RunFrame -> Present(the rendered frame)
//
// The window's events are wired once, at construction: mouse and keys through the
// bridge, left control holds a second finger, F12 asks for a screenshot, a resize
// resizes the screen, focus reaches the input system, close quits.
//
// A script (SetScript) needs a NullWindow: its steps are posted as that window's
// mouse and key events, so a replay drives exactly what a person's mouse does.
// Finger 0 is the left button; finger 1 is the second finger (the pointer moves to
// its point, then left control goes down), when the bridge can place it there.
// Steps the bridge cannot express (other fingers, a second finger away from a
// held first one, pauses) go straight to the input system in the same frame.
// Recording (StartRecording) writes what the bridge posts as a script.
#pragma once

#include <memory>

namespace engine {

class Engine;
class Window;
class ScriptedInput;
class InputRecorder;
class MouseTouchBridge;

class PlayerLoop {
 public:
  PlayerLoop(Engine& engine, Window& window);
  ~PlayerLoop();
  PlayerLoop(const PlayerLoop&) = delete;
  PlayerLoop& operator=(const PlayerLoop&) = delete;

  // False (with a log line) when the window is not a NullWindow.
  bool SetScript(std::shared_ptr<ScriptedInput> script);
  ScriptedInput* script() const { return script_.get(); }
  void StartRecording();
  InputRecorder* recorder() const { return recorder_.get(); }

  // One frame of `dt` seconds of unscaled time.
  void Frame(float dt);
  // True once after F12 was released.
  bool TakeScreenshotRequest();

 private:
  class WindowOutput;
  Engine& engine_;
  Window& window_;
  std::unique_ptr<MouseTouchBridge> bridge_;
  std::unique_ptr<WindowOutput> output_;
  std::shared_ptr<ScriptedInput> script_;
  std::unique_ptr<InputRecorder> recorder_;
  bool screenshotRequested_ = false;
};

}  // namespace engine
