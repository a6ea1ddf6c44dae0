#include "engine/player/frame_output.h"

#include "engine/core/core.h"

namespace engine {

struct FrameOutput::WindowState {};

FrameOutput::FrameOutput(Engine& engine, const PlayerOptions& options) : engine_(engine), options_(options) {}
FrameOutput::~FrameOutput() = default;

bool FrameOutput::Open() {
  if (options_.headless) return true;
  LogError("PLAYER: this build has no window; run with --headless");
  return false;
}

int FrameOutput::Loop() { return options_.headless ? RunHeadless() : RunWindow(); }

int FrameOutput::RunHeadless() {
  int frames = options_.frames;
  if (frames <= 0) frames = static_cast<int>((options_.seconds > 0 ? options_.seconds : 10.0f) * options_.fps + 0.5f);
  for (int i = 0; i < frames && !engine_.QuitRequested(); ++i) engine_.RunFrame(1.0f / options_.fps);
  if (!options_.screenshot.empty() && !SaveScreenshot(options_.screenshot)) return 5;
  Log("PLAYER: ran " + std::to_string(engine_.time().frameCount) + " frames of \"" + engine_.scenes().activeSceneName() + "\"");
  return engine_.QuitRequested() ? engine_.QuitStatus() : 0;
}

int FrameOutput::RunWindow() { return 4; }

bool FrameOutput::SaveScreenshot(const std::string& path) {
  LogError("PLAYER: screenshots need the render part (" + path + ")");
  return false;
}

}  // namespace engine
