// FrameOutput: where frames go and where time comes from. Both roads run the same
// PlayerLoop (engine/player/player_loop.h) over a Window:
//   headless  a NullWindow, the stepped clock at a fixed rate, optional scripted
//             input played as the window's events, a screenshot after the run;
//   window    the SDL window, the OS clock, a person's mouse and keys.
// --record FILE writes what the bridge saw as an input script when the run ends.
#pragma once

#include <memory>

#include "engine/player/player.h"

namespace engine {

class Engine;
class Window;
class PlayerLoop;

class FrameOutput {
 public:
  FrameOutput(Engine& engine, const PlayerOptions& options);
  ~FrameOutput();
  bool Open();   // false (with a log line) when the window or the script cannot be opened
  int Loop();    // runs until done or quit; returns the exit status

 private:
  int RunHeadless();
  int RunWindow();
  void Finish();
  bool SaveScreenshot(const std::string& path);
  Engine& engine_;
  const PlayerOptions& options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<PlayerLoop> loop_;
};

}  // namespace engine
