#include "engine/player/harness.h"

#include "engine/player/install_all.h"
#if QV_HAVE_INPUT
#include "engine/input/input.h"
#endif

namespace engine {

Harness::Harness(HarnessConfig config) : config_(std::move(config)) {
  log_ = std::make_unique<LogCapture>(config_.quietLog);
  EngineConfig ec;
  ec.assetsDir = config_.assetsDir;
  ec.persistentDir = config_.persistentDir;
  ec.seed = config_.seed;
  ec.startUnixMs = config_.startUnixMs;
  ec.steppedClock = true;
  ec.headless = true;
  engine_ = std::make_unique<Engine>(ec);
  Settings& s = engine_->settings();
  s.LoadFile(config_.assetsDir + "/settings.json");
  s.Set("screen.width", config_.screenWidth);
  s.Set("screen.height", config_.screenHeight);
  for (auto& kv : config_.settings) s.SetFromText(kv);
  InstallEngineParts(*engine_);
  if (config_.registerTypes) config_.registerTypes(*engine_);
}

Harness::~Harness() {
  engine_.reset();
  log_.reset();
}

bool Harness::LoadScene(const std::string& name) {
  bool ok = engine_->scenes().LoadSceneImmediate(name);
  Step(1);
  return ok;
}

void Harness::Step(int frames) { engine_->RunFrames(frames, config_.fps); }

void Harness::Advance(float seconds) { engine_->RunSeconds(seconds, config_.fps); }

bool Harness::StepUntil(const std::function<bool()>& done, float maxSeconds) {
  int frames = static_cast<int>(maxSeconds * config_.fps);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step(1);
  }
  return done();
}

#if QV_HAVE_INPUT
namespace {
InputSystem& In() { return Engine::Current()->Get<InputSystem>(); }
}  // namespace

void Harness::Press(Vector2 p) {
  In().Post(InputEvent::TouchEvent(0, TouchPhase::Began, p));
  Step(1);
}
void Harness::MoveTo(Vector2 p) {
  In().Post(InputEvent::TouchEvent(0, TouchPhase::Moved, p));
  Step(1);
}
void Harness::Release(Vector2 p) {
  In().Post(InputEvent::TouchEvent(0, TouchPhase::Ended, p));
  Step(1);
}
void Harness::Tap(Vector2 p) {
  Press(p);
  Release(p);
}
void Harness::Drag(Vector2 from, Vector2 to, float seconds, bool release) {
  Press(from);
  int frames = std::max(1, static_cast<int>(seconds * config_.fps));
  for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
  if (release) Release(to);
}
void Harness::Back() {
  In().Post(InputEvent::KeyEvent(KeyCode::Escape, true));
  Step(1);
  In().Post(InputEvent::KeyEvent(KeyCode::Escape, false));
  Step(1);
}
#else
void Harness::Press(Vector2) { LogError("CORE: the harness has no input part"); }
void Harness::MoveTo(Vector2) {}
void Harness::Release(Vector2) {}
void Harness::Tap(Vector2) {}
void Harness::Drag(Vector2, Vector2, float, bool) {}
void Harness::Back() {}
#endif

}  // namespace engine
