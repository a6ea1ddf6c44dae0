// FrameOutput: where frames go and where time comes from. Headless: the stepped
// clock at a fixed rate, optional scripted input, a screenshot after the run.
// Window: the OS clock, the window's events as input, frames presented each loop.
#pragma once

#include <memory>

#include "engine/player/player.h"

namespace engine {

class Engine;

class FrameOutput {
 public:
  FrameOutput(Engine& engine, const PlayerOptions& options);
  ~FrameOutput();
  bool Open();   // false (with a log line) when the window cannot be opened
  int Loop();    // runs until done or quit; returns the exit status

 private:
  int RunHeadless();
  int RunWindow();
  bool SaveScreenshot(const std::string& path);
  Engine& engine_;
  const PlayerOptions& options_;
  struct WindowState;
  std::unique_ptr<WindowState> window_;
};

}  // namespace engine
