/*
 * Runs the frame loop for the player, either stepped or against the real clock. Open sets up the
 * window, the PlayerLoop and any script or recording, and must succeed before Loop is called. Loop
 * picks one of the two runs, then saves the recording and closes the window whatever the status
 * was. In a build without the window, input and render parts, Open fails and both runs return 4.
 */
#include "engine/player/frame_output.h"

#include <chrono>
#include <thread>

#include "engine/core/core.h"
#if QV_HAVE_WINDOW && QV_HAVE_INPUT && QV_HAVE_RENDER
#define QV_PLAYER_LOOP 1
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/player/player_loop.h"
#include "engine/render/render_service.h"
#include "engine/window/screenshot.h"
#include "engine/window/window.h"
#endif

namespace engine {

// Both arguments are kept as references, so they must outlive this object.
FrameOutput::FrameOutput(Engine& engine, const PlayerOptions& options) : engine_(engine), options_(options) {}
FrameOutput::~FrameOutput() = default;

bool FrameOutput::Open() {
#ifdef QV_PLAYER_LOOP
  if (RenderService* r = CurrentRenderService()) r->SetScreenSize(options_.width, options_.height);
  window_ = options_.headless ? CreateNullWindow() : CreateSdlWindow();
  std::string error;
  WindowConfig wc;
  wc.width = options_.width;
  wc.height = options_.height;
  if (!window_->Open(wc, error)) {
    LogError("PLAYER: cannot open a window: " + error + " (use --headless to play without a display)");
    return false;
  }
  // The loop is handed the window by reference. The header declares window_ before loop_, so the
  // loop is destroyed first.
  loop_ = std::make_unique<PlayerLoop>(engine_, *window_);
  if (!options_.inputScript.empty()) {
    auto script = std::make_shared<ScriptedInput>();
    if (!script->LoadFile(options_.inputScript) || !loop_->SetScript(script)) return false;
  }
  if (!options_.record.empty()) loop_->StartRecording();
  return true;
#else
  LogError("PLAYER: this build has no window, input or render part");
  return false;
#endif
}

int FrameOutput::Loop() {
  int status = options_.headless ? RunHeadless() : RunWindow();
  Finish();
  return status;
}

void FrameOutput::Finish() {
#ifdef QV_PLAYER_LOOP
  if (loop_ && loop_->recorder()) loop_->recorder()->SaveFile(options_.record);
  if (window_) window_->Close();
#endif
}

int FrameOutput::RunHeadless() {
#ifdef QV_PLAYER_LOOP
  int frames = options_.frames;
  // Without a frame count, the length comes from the seconds, or 10 if none are given. The 0.5
  // rounds to the nearest frame: 2.5 s at 60 fps gives 150.
  if (frames <= 0) frames = static_cast<int>((options_.seconds > 0 ? options_.seconds : 10.0f) * options_.fps + 0.5f);
  for (int i = 0; i < frames && !engine_.QuitRequested(); ++i) {
    loop_->Frame(1.0f / options_.fps);
    if (loop_->TakeScreenshotRequest())
      SaveScreenshot(options_.screenshot.empty() ? "screenshot.png" : options_.screenshot);
  }
  // Only the screenshot asked for by option can fail the run, with status 5. One requested during
  // play is allowed to fail.
  if (!options_.screenshot.empty() && !SaveScreenshot(options_.screenshot)) return 5;
  Log("PLAYER: ran " + std::to_string(engine_.time().frameCount) + " frames of \"" +
      engine_.scenes().activeSceneName() + "\"");
  return engine_.QuitRequested() ? engine_.QuitStatus() : 0;
#else
  return 4;
#endif
}

int FrameOutput::RunWindow() {
#ifdef QV_PLAYER_LOOP
  using clock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::duration<double>(1.0 / options_.fps);
  auto last = clock::now();
  const auto began = last;
  for (int frame = 0; !engine_.QuitRequested(); ++frame) {
    // --seconds or --frames in a window: play that long, then leave (with a screenshot if asked).
    if ((options_.seconds > 0 && std::chrono::duration<double>(clock::now() - began).count() >= options_.seconds) ||
        (options_.frames > 0 && frame >= options_.frames)) {
      if (!options_.screenshot.empty()) SaveScreenshot(options_.screenshot);
      break;
    }
    auto start = clock::now();
    // Measured from start to start, so it includes the last frame's sleep. The first value is
    // close to zero.
    float dt = static_cast<float>(std::chrono::duration<double>(start - last).count());
    last = start;
    loop_->Frame(dt);
    if (loop_->TakeScreenshotRequest())
      SaveScreenshot(options_.screenshot.empty() ? "screenshot.png" : options_.screenshot);
    auto spent = clock::now() - start;
    // Sleeps for what is left of the frame: at 50 fps, 5 ms of work leaves 15 ms. A frame that
    // overruns goes straight on to the next.
    if (spent < frameLength) std::this_thread::sleep_for(frameLength - spent);
  }
  return engine_.QuitStatus();
#else
  return 4;
#endif
}

bool FrameOutput::SaveScreenshot(const std::string& path) {
#ifdef QV_PLAYER_LOOP
  // The full qualification is needed because the member of the same name hides the free function.
  bool ok = ::engine::SaveScreenshot(CurrentRenderService()->frame(), path);
  if (ok) Log("PLAYER: screenshot written to " + path);
  return ok;
#else
  LogError("PLAYER: screenshots need the render and window parts (" + path + ")");
  return false;
#endif
}

}  // namespace engine
