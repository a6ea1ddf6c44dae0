/*
 * Builds a complete headless engine on the stepped clock and drives it for tests. Step, Advance
 * and the pointer calls run the engine directly and post touches into its input system. Play
 * instead sends a script through a null window and a PlayerLoop, which are made on first use and
 * then kept. Both roads move the same engine, so a test can mix them. The queries read what the
 * run left behind in the log, the analytics and the audio system.
 */
#include "engine/player/harness.h"

#include "engine/player/install_all.h"
#include "engine/player/state_hash.h"
#if QV_HAVE_AUDIO
#include "engine/audio/audio_system.h"
#endif
#if QV_HAVE_DEVICE
#include "engine/device/analytics.h"
#endif
#if QV_HAVE_INPUT
#include "engine/input/input.h"
#endif
#if QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER
#include "engine/input/scripted_input.h"
#include "engine/player/player_loop.h"
#include "engine/window/window.h"
#endif

namespace engine {

Harness::Harness(HarnessConfig config) : config_(std::move(config)) {
  // The capture starts before the engine is built, so messages from its startup are recorded too.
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
  // Later writes win: the file, then the configured screen size, then the "key=value" overrides.
  // All are in place before the parts are installed.
  s.LoadFile(config_.assetsDir + "/settings.json");
  s.Set("screen.width", config_.screenWidth);
  s.Set("screen.height", config_.screenHeight);
  for (auto& kv : config_.settings) s.SetFromText(kv);
  InstallEngineParts(*engine_);
  if (config_.registerTypes) config_.registerTypes(*engine_);
}

// Defined here so that the header needs no window or player types. The window comes first because
// the PlayerLoop refers to it and must be destroyed before it.
struct Harness::Loop {
#if QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER
  NullWindow window;
  std::unique_ptr<PlayerLoop> loop;
#endif
};

// Tears down in reverse order of use: the loop refers to the engine, and the log capture outlasts
// the engine's shutdown.
Harness::~Harness() {
  loop_.reset();
  engine_.reset();
  log_.reset();
}

// The frame runs even if the load failed; the result tells only about the load.
bool Harness::LoadScene(const std::string& name) {
  bool ok = engine_->scenes().LoadSceneImmediate(name);
  Step(1);
  return ok;
}

void Harness::Step(int frames) { engine_->RunFrames(frames, config_.fps); }

void Harness::Advance(float seconds) { engine_->RunSeconds(seconds, config_.fps); }

// The condition is tested before each frame and once more after the last. At 60 fps, 10 seconds
// allow 600 frames, and a condition that already holds costs none.
bool Harness::StepUntil(const std::function<bool()>& done, float maxSeconds) {
  int frames = static_cast<int>(maxSeconds * config_.fps);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step(1);
  }
  return done();
}

uint64_t Harness::StateHash() { return ::engine::StateHash(*engine_); }

std::vector<std::string> Harness::Complaints() const {
  std::vector<std::string> out;
  for (const LogRecord& r : log_->Records())
    if (r.level != LogLevel::Info) out.push_back(r.text);
  return out;
}

std::vector<std::string> Harness::Events() {
  std::vector<std::string> out;
#if QV_HAVE_DEVICE
  for (const AnalyticsEvent& e : engine_->Get<Analytics>().events()) out.push_back(e.name);
#endif
  return out;
}

bool Harness::HasEvent(const std::string& name) {
  for (const std::string& e : Events())
    if (e == name) return true;
  return false;
}

std::vector<double> Harness::PlayTimes(const std::string& clip) const {
  std::vector<double> out;
#if QV_HAVE_AUDIO
  if (AudioSystem* audio = AudioSystem::Current())
    for (const PlayRecord& r : audio->played())
      if (r.clip == clip) out.push_back(r.start);
#else
  (void)clip;
#endif
  return out;
}

int Harness::Plays(const std::string& clip) const { return static_cast<int>(PlayTimes(clip).size()); }

bool Harness::Play(const std::string& text, float settleSeconds, float maxSeconds) {
#if QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER
  auto script = std::make_shared<ScriptedInput>();
  if (!script->Load(text)) return false;
  // A second script goes on with the same window and loop.
  if (!loop_) {
    loop_ = std::make_unique<Loop>();
    std::string error;
    loop_->window.Open({.width = config_.screenWidth, .height = config_.screenHeight}, error);
    loop_->loop = std::make_unique<PlayerLoop>(*engine_, loop_->window);
  }
  PlayerLoop& loop = *loop_->loop;
  loop.SetScript(script);
  const float dt = 1.0f / config_.fps;
  const int maxFrames = static_cast<int>(maxSeconds * config_.fps);
  int frame = 0;
  for (; frame < maxFrames && !script->Done(); ++frame) loop.Frame(dt);
  // The settling frames run after a timeout too, so a script that finishes during them still
  // counts as done. 0.5 s at 60 fps is 30 frames.
  for (int i = 0; i < static_cast<int>(settleSeconds * config_.fps + 0.5f); ++i) loop.Frame(dt);
  return script->Done();
#else
  (void)text, (void)settleSeconds, (void)maxSeconds;
  LogError("CORE: Harness::Play needs the window, input and render parts");
  return false;
#endif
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
// Takes one frame for the press, one for each move and one for the release. At 60 fps, 0.5 s makes
// 30 moves, so a 300 pixel drag goes 10 pixels a frame. At least one move is made, so a drag of
// zero seconds still reaches its end. With `release` false the finger stays down for further
// moves.
void Harness::Drag(Vector2 from, Vector2 to, float seconds, bool release) {
  Press(from);
  int frames = std::max(1, static_cast<int>(seconds * config_.fps));
  for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
  if (release) Release(to);
}
void Harness::Back() {
  In().Post(InputEvent::KeyEvent(KeyCode::Escape, true));
  // A frame between the two events lets the game see the key held down.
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
