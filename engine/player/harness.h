// Harness: a whole engine for a test, on the stepped clock, with a temporary
// persistent folder, every engine part installed and the game's types registered.
//
//   engine::Harness h({.registerTypes = module::RegisterModuleTypes});
//   h.LoadScene("3.Home");
//   h.Step(10);
//   h.Tap({640, 360});
//   EXPECT_TRUE(h.log().Contains("..."));
//
// Screen points are pixels with a bottom-left origin; world points go through the
// main camera when the render part is present.
//
// Step/Tap/Drag post touches straight into the input system. Play runs a script
// the way the player does headless: through a null window of the screen's size,
// its events, the mouse-to-touch bridge and the input system (PlayerLoop).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {

struct HarnessConfig {
  std::string assetsDir = QV_ASSETS_DIR;
  std::string persistentDir;             // empty: a fresh temporary folder
  uint64_t seed = 12345;
  int64_t startUnixMs = 1798761600000LL;
  float fps = 60.0f;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::function<void(Engine&)> registerTypes;  // the game layers' registrations
  std::vector<std::string> settings;           // "key=value" overrides
  bool quietLog = true;
};

class Harness {
 public:
  explicit Harness(HarnessConfig config = {});
  ~Harness();

  Engine& engine() { return *engine_; }
  LogCapture& log() { return *log_; }

  bool LoadScene(const std::string& name);  // builds it now and runs one frame
  void Step(int frames = 1);
  void Advance(float seconds);
  // Steps frames until `done` is true or `maxSeconds` pass; false on timeout.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds = 10.0f);

  GameObject* Find(std::string_view path) const { return GameObject::Find(path); }

  // Pointer input (needs the input part): one finger as a mouse, bottom-left pixels.
  void Press(Vector2 screen);
  void MoveTo(Vector2 screen);
  void Release(Vector2 screen);
  void Tap(Vector2 screen);                       // press, a frame, release, a frame
  void Drag(Vector2 from, Vector2 to, float seconds, bool release = true);
  void Back();                                    // the back key, pressed and released

  // Plays an input script (text or JSON, engine/input/scripted_input.h) through the
  // null window until it is done, then `settleSeconds` more; false on a bad script
  // or when it is not done after `maxSeconds`.
  bool Play(const std::string& script, float settleSeconds = 0.5f, float maxSeconds = 120.0f);
  // Transforms, active flags, prefs and the last frame's pixels (engine/player/state_hash.h).
  uint64_t StateHash();

  // What the run has shown so far: the warnings and errors logged, the names of
  // the analytics events logged (in order), and the plays of a clip (their
  // audio-clock start times, or how many).
  std::vector<std::string> Complaints() const;
  std::vector<std::string> Events();
  bool HasEvent(const std::string& name);
  std::vector<double> PlayTimes(const std::string& clip) const;
  int Plays(const std::string& clip) const;

 private:
  struct Loop;
  HarnessConfig config_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Loop> loop_;
};

}  // namespace engine
