// The player: builds the engine, installs every part, loads the first scene and
// runs the main loop, in a window for a person or headless for tests and CI.
//
// Headless runs use the stepped clock at a fixed rate, so a run replays the same
// way every time; the window uses the OS clock. Exit status: 0 after the frames or
// seconds asked for (or a normal quit), the game's own status from Engine::Quit,
// 2 for a bad option, 3 when the first scene cannot be loaded, 4 when the window or
// the input script cannot be opened, 5 when the screenshot cannot be written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct PlayerOptions {
  std::string scene;                    // first scene; empty: the setting "first_scene"
  bool headless = false;
  int frames = 0;                       // headless: frames to run (0: use seconds)
  float seconds = 0.0f;                 // headless: seconds to run (0 and no frames: 10 s);
                                        // window: close after this long (0: until closed)
  float fps = 60.0f;
  std::string screenshot;               // PNG written after the run (headless) or on F12 (window)
  std::string inputScript;              // scripted input (headless), played as window events
  std::string record;                   // writes the run's input as a script at the end
  bool printFrame = false;              // prints the frame plan and exits
  std::string assetsDir;                // empty: the built-in assets folder
  std::string persistentDir;            // empty: $XDG_DATA_HOME/quilvara
  std::string settingsFile;             // extra settings merged over the defaults
  std::vector<std::string> settings;    // "key=value" overrides
  uint64_t seed = 12345;
  int width = 1280, height = 720;
};

// Parses "--scene X --headless --frames N ..."; false (with a message) on a bad option.
bool ParsePlayerOptions(int argc, char** argv, PlayerOptions& out, std::string& error);
std::string PlayerUsage();

// Runs the game; `registerGame` registers the game layers' component types.
int RunPlayer(const PlayerOptions& options, const std::function<void(Engine&)>& registerGame);

// The default persistent data folder: $XDG_DATA_HOME/quilvara or ~/.local/share/quilvara.
std::string DefaultPersistentDir();

}  // namespace engine
