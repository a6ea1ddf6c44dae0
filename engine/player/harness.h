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
#pragma once

#include <functional>
#include <memory>
#include <string>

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

 private:
  HarnessConfig config_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
