/*
 * Turns raw input events into a text script of timed steps. BeginFrame advances the clock, Observe
 * picks the events worth a line, and Step puts a wait before a line when time has passed since the
 * last one. Mouse, wheel, pause and focus events leave no line.
 */
#include "engine/input/input_recorder.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"

namespace engine {

namespace {

// Prints at most six decimals without trailing zeros: 2.500000 becomes "2.5", 100.000000 becomes
// "100", and a tiny negative that rounds to "-0" becomes "0".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Point(Vector2 p) { return Number(p.x) + " " + Number(p.y); }

}  // namespace

void InputRecorder::BeginFrame(float dt) {
  // The first frame's delta is skipped, so recorded time starts at 0 on that frame.
  if (started_) now_ += dt;
  started_ = true;
}

void InputRecorder::Step(int finger, const std::string& step) {
  // Waits are differences of rounded times, so they add up to the recorded time.
  const double at = std::round(now_ * 1e6) / 1e6;
  // Events seen in the same frame share one time and get no wait between them.
  if (at > lastStep_) text_ += "wait " + Number(at - lastStep_) + "\n";
  lastStep_ = at;
  // Finger 0 is written without a prefix; finger 1 gives "finger 1 press 10 20".
  text_ += (finger ? "finger " + std::to_string(finger) + " " : std::string()) + step + "\n";
}

void InputRecorder::Observe(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Touch) {
    const int f = e.id;
    switch (e.phase) {
      case TouchPhase::Began: Step(f, "press " + Point(e.position)); break;
      case TouchPhase::Moved: Step(f, "move " + Point(e.position)); break;
      default:
        // A release line has no position, so a lift away from the last known point needs a move
        // first. Canceled touches take this branch too.
        if (auto it = last_.find(f); it != last_.end() && !(it->second == e.position)) Step(f, "move " + Point(e.position));
        Step(f, "release");
        break;
    }
    last_[f] = e.position;
  } else if (e.kind == InputEvent::Kind::Key && !e.on) {
    // Keys are written when they go up, so one press gives one line however long it was held.
    if (e.key == KeyCode::Escape) Step(0, "back");
    else if (std::string name = KeyCodeName(e.key); name != "None") Step(0, std::string("key ") + name);
  }
}

bool InputRecorder::SaveFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text_;
  // Closing first flushes the buffer, so the test below also sees late write errors.
  out.close();
  if (!out) {
    LogError("INPUT: cannot write the recorded input to " + path);
    return false;
  }
  Log("INPUT: recorded input written to " + path);
  return true;
}

}  // namespace engine
