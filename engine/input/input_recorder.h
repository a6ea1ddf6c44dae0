// InputRecorder: writes what a person does in the window as an input script in
// the text form ScriptedInput reads (engine/input/scripted_input.h), so a play
// recorded once replays headless, frame for frame.
//
// It watches the events the mouse-to-touch bridge posts (SetObserver) and the
// frame clock: BeginFrame(dt) before each frame's window events, with the dt the
// frame runs with. Its clock starts at the first BeginFrame, as a script's does,
// so a step recorded in a frame replays in the frame at the same script time.
// Written steps: "wait S" between frames that did something; "press X Y",
// "move X Y", "release" for finger 0 (a release away from the last point is
// preceded by a move there); "finger 1 ..." for the second finger; "key Name" for
// a key stroke (at its release); "back" for Escape. Screen pixels, bottom-left.
#pragma once

#include <map>
#include <string>

#include "engine/input/input.h"

namespace engine {

class InputRecorder {
 public:
  void BeginFrame(float dt);
  void Observe(const InputEvent& e);
  const std::string& text() const { return text_; }
  // Writes the script; false with a log line when the file cannot be written.
  bool SaveFile(const std::string& path) const;

 private:
  void Step(int finger, const std::string& step);
  std::string text_ = "# recorded input; replay with --headless --input FILE\n";
  std::map<int, Vector2> last_;
  double now_ = 0.0, lastStep_ = 0.0;
  bool started_ = false;
};

}  // namespace engine
