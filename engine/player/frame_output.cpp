#include "engine/player/frame_output.h"

#include <chrono>
#include <thread>

#include "engine/core/core.h"
#if QV_HAVE_INPUT
#include "engine/input/input.h"
#include "engine/input/mouse_touch_bridge.h"
#include "engine/input/scripted_input.h"
#endif
#if QV_HAVE_RENDER
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#endif
#if QV_HAVE_WINDOW
#include "engine/window/screenshot.h"
#include "engine/window/window.h"
#endif

namespace engine {

struct FrameOutput::WindowState {
#if QV_HAVE_WINDOW
  std::unique_ptr<Window> window;
#endif
#if QV_HAVE_INPUT
  std::unique_ptr<MouseTouchBridge> bridge;
#endif
  bool screenshotRequested = false;
};

namespace {
constexpr int kKeyF12 = 293;
constexpr int kKeySecondFinger = 306;  // left control holds a second finger
}  // namespace

FrameOutput::FrameOutput(Engine& engine, const PlayerOptions& options)
    : engine_(engine), options_(options), window_(std::make_unique<WindowState>()) {}
FrameOutput::~FrameOutput() = default;

bool FrameOutput::Open() {
#if QV_HAVE_RENDER
  if (RenderService* r = CurrentRenderService()) r->SetScreenSize(options_.width, options_.height);
#endif
  if (options_.headless) {
#if QV_HAVE_INPUT
    if (!options_.inputScript.empty()) {
      auto script = std::make_shared<ScriptedInput>();
      if (!script->LoadFile(options_.inputScript)) return false;
#if QV_HAVE_RENDER
      script->SetWorldToScreen([](Vector3 w) {
        Camera* cam = Camera::main();
        return cam ? Vector2(cam->WorldToScreenPoint(w)) : Vector2(w);
      });
#endif
      engine_.Get<InputSystem>().AddSource(script);
    }
#endif
    return true;
  }
#if QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER
  WindowState& ws = *window_;
  ws.window = CreateSdlWindow();
  std::string error;
  WindowConfig wc;
  wc.width = options_.width;
  wc.height = options_.height;
  if (!ws.window->Open(wc, error)) {
    LogError("PLAYER: cannot open a window: " + error + " (use --headless to play without a display)");
    return false;
  }
  InputSystem& input = engine_.Get<InputSystem>();
  ws.bridge = std::make_unique<MouseTouchBridge>(input, ws.window->height());
  WindowEvents ev;
  ev.mouseMotion = [&ws](int x, int y) { ws.bridge->MouseMotion(x, y); };
  ev.mouseButton = [&ws](int b, bool down, int x, int y) { ws.bridge->MouseButton(b, down, x, y); };
  ev.mouseWheel = [&ws](float dx, float dy) { ws.bridge->MouseWheel(dx, dy); };
  ev.key = [&ws](int key, bool down) {
    if (key == kKeyF12) { if (!down) ws.screenshotRequested = true; return; }
    if (key == kKeySecondFinger) { ws.bridge->SecondFinger(down); return; }
    ws.bridge->Key(static_cast<KeyCode>(key), down);
  };
  ev.resize = [this, &ws](int w, int h) {
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    CurrentRenderService()->SetScreenSize(w, h);
    engine_.settings().Set("screen.width", w);
    engine_.settings().Set("screen.height", h);
    ws.bridge->SetScreenHeight(h);
  };
  ev.focus = [&input](bool focused) { input.Post(InputEvent::Focus(focused)); };
  ev.close = [this] { engine_.Quit(0); };
  ws.window->SetEvents(std::move(ev));
  return true;
#else
  LogError("PLAYER: this build has no window; run with --headless");
  return false;
#endif
}

int FrameOutput::Loop() { return options_.headless ? RunHeadless() : RunWindow(); }

int FrameOutput::RunHeadless() {
  int frames = options_.frames;
  if (frames <= 0) frames = static_cast<int>((options_.seconds > 0 ? options_.seconds : 10.0f) * options_.fps + 0.5f);
  for (int i = 0; i < frames && !engine_.QuitRequested(); ++i) engine_.RunFrame(1.0f / options_.fps);
  if (!options_.screenshot.empty() && !SaveScreenshot(options_.screenshot)) return 5;
  Log("PLAYER: ran " + std::to_string(engine_.time().frameCount) + " frames of \"" +
      engine_.scenes().activeSceneName() + "\"");
  return engine_.QuitRequested() ? engine_.QuitStatus() : 0;
}

int FrameOutput::RunWindow() {
#if QV_HAVE_WINDOW && QV_HAVE_RENDER
  using clock = std::chrono::steady_clock;
  WindowState& ws = *window_;
  const auto frameLength = std::chrono::duration<double>(1.0 / options_.fps);
  auto last = clock::now();
  const auto began = last;
  while (!engine_.QuitRequested()) {
    // --seconds in a window: play that long, then leave (with a screenshot if asked).
    if (options_.seconds > 0 && std::chrono::duration<double>(clock::now() - began).count() >= options_.seconds) {
      if (!options_.screenshot.empty()) SaveScreenshot(options_.screenshot);
      break;
    }
    auto start = clock::now();
    float dt = static_cast<float>(std::chrono::duration<double>(start - last).count());
    last = start;
    ws.window->PollEvents();
    engine_.RunFrame(dt);
    ws.window->Present(CurrentRenderService()->frame());
    if (ws.screenshotRequested) {
      ws.screenshotRequested = false;
      SaveScreenshot(options_.screenshot.empty() ? "screenshot.png" : options_.screenshot);
    }
    auto spent = clock::now() - start;
    if (spent < frameLength) std::this_thread::sleep_for(frameLength - spent);
  }
  ws.window->Close();
  return engine_.QuitStatus();
#else
  return 4;
#endif
}

bool FrameOutput::SaveScreenshot(const std::string& path) {
#if QV_HAVE_WINDOW && QV_HAVE_RENDER
  bool ok = ::engine::SaveScreenshot(CurrentRenderService()->frame(), path);
  if (ok) Log("PLAYER: screenshot written to " + path);
  return ok;
#else
  LogError("PLAYER: screenshots need the render and window parts (" + path + ")");
  return false;
#endif
}

}  // namespace engine
