/*
 * Wires a window's callbacks to the touch bridge and drives the engine frame by frame. A script is
 * a second source of input: WindowOutput posts its steps into the null window, so they come back
 * through the same callbacks when Frame polls. Frame therefore plays the script before polling,
 * and polls before the engine runs. The callbacks and the recorder's observer point into objects
 * this loop owns, so the destructor unhooks the window first.
 */
#include "engine/player/player_loop.h"

#if QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER

#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/mouse_touch_bridge.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/window/window.h"

namespace engine {

namespace {
constexpr int kKeyF12 = 293;
constexpr int kKeySecondFinger = 306;  // left control holds a second finger
}  // namespace

// Script steps as the null window's mouse and key events.
class PlayerLoop::WindowOutput : public ScriptOutput {
 public:
  WindowOutput(NullWindow& window, InputSystem& input) : window_(window), input_(input) {}

  void Touch(int finger, TouchPhase phase, Vector2 p) override {
    const int x = static_cast<int>(std::lround(p.x));
    // Script points count y up from the bottom, window points down from the top. In a 240 pixel
    // high window, script y 120 becomes 240 - 1 - 120 = 119.
    const int y = window_.height() - 1 - static_cast<int>(std::lround(p.y));
    const bool atPointer = x == px_ && y == py_;
    const bool up = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (finger == 0 && phase == TouchPhase::Began && !left_) {
      window_.PostMouseButton(0, true, x, y);
      left_ = true;
    } else if (finger == 0 && phase == TouchPhase::Moved && left_) {
      window_.PostMouseMotion(x, y);
    } else if (finger == 0 && up && left_) {
      window_.PostMouseButton(0, false, x, y);
      // The window has one pointer, so a second finger can go down elsewhere only while the first
      // is up; moving the pointer with the button held would drag finger 0.
      left_ = false;
    } else if (finger == 1 && phase == TouchPhase::Began && !second_ && (!left_ || atPointer)) {
      // Key events carry no position, so the pointer has to arrive before the key goes down.
      if (!atPointer) window_.PostMouseMotion(x, y);
      window_.PostKey(kKeySecondFinger, true);
      second_ = true;
    } else if (finger == 1 && up && second_) {
      window_.PostKey(kKeySecondFinger, false);
      second_ = false;
      return;  // the pointer stays where it was
    } else {
      // Posted with the script's own bottom-up point, not the flipped one. The pointer is left
      // alone because the window never saw this step.
      input_.Post(InputEvent::TouchEvent(finger, phase, p));
      return;
    }
    px_ = x;
    py_ = y;
  }
  void Key(KeyCode key, bool down) override { window_.PostKey(static_cast<int>(key), down); }
  void Pause(bool paused) override { input_.Post(InputEvent::Pause(paused)); }
  // Mouse steps (other buttons, the wheel) go straight to the input system: the
  // window's mouse stands for finger 0, so these have no window event to take.
  void Mouse(const InputEvent& e) override { input_.Post(e); }

 private:
  NullWindow& window_;
  InputSystem& input_;
  int px_ = -1, py_ = -1;  // the pointer, window pixels
  // What is held down through the window. A release goes through the window only if its press did,
  // so each pair stays on one route.
  bool left_ = false, second_ = false;
};

PlayerLoop::PlayerLoop(Engine& engine, Window& window) : engine_(engine), window_(window) {
  InputSystem& input = engine_.Get<InputSystem>();
  bridge_ = std::make_unique<MouseTouchBridge>(input, window_.height());
  // The callbacks capture the bridge itself rather than the unique_ptr; it stays at one address
  // for the life of the loop.
  MouseTouchBridge& bridge = *bridge_;
  WindowEvents ev;
  ev.mouseMotion = [&bridge](int x, int y) { bridge.MouseMotion(x, y); };
  ev.mouseButton = [&bridge](int b, bool down, int x, int y) { bridge.MouseButton(b, down, x, y); };
  ev.mouseWheel = [&bridge](float dx, float dy) { bridge.MouseWheel(dx, dy); };
  ev.key = [this, &bridge](int key, bool down) {
    if (key == kKeyF12) {
      // Acts on release, and both halves of the stroke stop here, so neither the game nor a
      // recording sees F12.
      if (!down) screenshotRequested_ = true;
      return;
    }
    if (key == kKeySecondFinger) {
      bridge.SecondFinger(down);
      return;
    }
    bridge.Key(static_cast<KeyCode>(key), down);
  };
  ev.resize = [this, &bridge](int w, int h) {
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    if (RenderService* r = CurrentRenderService()) r->SetScreenSize(w, h);
    engine_.settings().Set("screen.width", w);
    engine_.settings().Set("screen.height", h);
    // The bridge flips y with this height; a stale one would shift every touch by the difference.
    bridge.SetScreenHeight(h);
  };
  ev.focus = [&input](bool focused) { input.Post(InputEvent::Focus(focused)); };
  ev.close = [this] { engine_.Quit(0); };
  window_.SetEvents(std::move(ev));
}

// Runs before the members are destroyed, so the window, which outlives the loop, keeps no callback
// into a dead bridge.
PlayerLoop::~PlayerLoop() { window_.SetEvents({}); }

bool PlayerLoop::SetScript(std::shared_ptr<ScriptedInput> script) {
  auto* null = dynamic_cast<NullWindow*>(&window_);
  if (!null) {
    LogError("PLAYER: an input script plays through the null window only (use --headless)");
    return false;
  }
  script->SetWorldToScreen([](Vector3 w) {
    // The camera is looked up at each conversion, so a scene change is followed. With no main
    // camera, the world x and y are taken as screen pixels.
    Camera* cam = Camera::main();
    return cam ? Vector2(cam->WorldToScreenPoint(w)) : Vector2(w);
  });
  if (!output_) output_ = std::make_unique<WindowOutput>(*null, engine_.Get<InputSystem>());  // keeps what is held
  script_ = std::move(script);
  return true;
}

void PlayerLoop::StartRecording() {
  recorder_ = std::make_unique<InputRecorder>();
  bridge_->SetObserver([rec = recorder_.get()](const InputEvent& e) { rec->Observe(e); });
}

void PlayerLoop::Frame(float dt) {
  // Opens the recorded frame before any event is delivered, so input polled below is recorded
  // under this frame's dt.
  if (recorder_) recorder_->BeginFrame(dt);
  if (script_) script_->Play(*output_, dt);
  window_.PollEvents();
  engine_.RunFrame(dt);
  if (RenderService* r = CurrentRenderService()) window_.Present(r->frame());
}

bool PlayerLoop::TakeScreenshotRequest() {
  // Reading clears the flag, so several presses between two calls give one screenshot.
  bool r = screenshotRequested_;
  screenshotRequested_ = false;
  return r;
}

}  // namespace engine

#endif  // QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER
