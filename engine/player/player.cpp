/*
 * Turns the command line into a running game and an exit status. ParsePlayerOptions fills the
 * options; RunPlayer builds the engine from them, loads the first scene and hands the frames to
 * FrameOutput. The scene is loaded before the output opens, so a bad scene name ends the run with
 * 3 without a window appearing. A failed open gives 4, and otherwise the status comes from the
 * loop.
 */
#include "engine/player/player.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/core.h"
#include "engine/player/frame_output.h"
#include "engine/player/install_all.h"

namespace engine {

std::string PlayerUsage() {
  return "usage: qv_game [--scene NAME] [--headless] [--frames N] [--seconds S] [--fps F]\n"
         "               [--screenshot FILE.png] [--input SCRIPT] [--assets DIR] [--data DIR]\n"
         "               [--settings FILE.json] [--set key=value]... [--seed N] [--size WxH]\n"
         "               [--record SCRIPT] [--print-frame]\n";
}

// Options are written as they are read, so those before an error stay set. A repeated option
// replaces the earlier value, except --set, which adds to a list.
bool ParsePlayerOptions(int argc, char** argv, PlayerOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the shared index past the value, so the outer loop doesn't read it as an option.
    auto next = [&](std::string& out) {
      if (i + 1 >= argc) { error = "missing value after " + a; return false; }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--scene") { if (!next(o.scene)) return false; }
    else if (a == "--frames") { if (!next(v)) return false; o.frames = std::atoi(v.c_str()); }
    else if (a == "--seconds") { if (!next(v)) return false; o.seconds = std::strtof(v.c_str(), nullptr); }
    else if (a == "--fps") { if (!next(v)) return false; o.fps = std::strtof(v.c_str(), nullptr); }
    else if (a == "--screenshot") { if (!next(o.screenshot)) return false; }
    else if (a == "--input") { if (!next(o.inputScript)) return false; }
    else if (a == "--record") { if (!next(o.record)) return false; }
    else if (a == "--print-frame") o.printFrame = true;
    else if (a == "--assets") { if (!next(o.assetsDir)) return false; }
    else if (a == "--data") { if (!next(o.persistentDir)) return false; }
    else if (a == "--settings") { if (!next(o.settingsFile)) return false; }
    else if (a == "--set") { if (!next(v)) return false; o.settings.push_back(v); }
    else if (a == "--seed") { if (!next(v)) return false; o.seed = std::strtoull(v.c_str(), nullptr, 10); }
    else if (a == "--size") {
      if (!next(v)) return false;
      // Both numbers must be read: "1280x720" gives 2, while "1280" gives 1 and is refused.
      if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
        error = "--size takes WIDTHxHEIGHT";
        return false;
      }
    } else { error = "unknown option " + a; return false; }
  }
  // The frame length is 1 / fps. Text that isn't a number reads as 0 and is caught here too.
  if (o.fps <= 0.0f) { error = "--fps must be positive"; return false; }
  return true;
}

std::string DefaultPersistentDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/quilvara";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/quilvara";
  return "/tmp/quilvara";
}

namespace {

std::unique_ptr<Engine> BuildEngine(const PlayerOptions& o, const std::function<void(Engine&)>& registerGame) {
  EngineConfig ec;
  // An empty option keeps the EngineConfig default, which the settings path below then uses.
  if (!o.assetsDir.empty()) ec.assetsDir = o.assetsDir;
  ec.persistentDir = o.persistentDir.empty() ? DefaultPersistentDir() : o.persistentDir;
  ec.steppedClock = o.headless;
  ec.headless = o.headless;
  ec.seed = o.seed;
  auto e = std::make_unique<Engine>(ec);
  Settings& s = e->settings();
  // Later writes win: the assets' file, the --settings file, the --set pairs, then the size and
  // headless flag from the options.
  s.LoadFile(ec.assetsDir + "/settings.json");
  if (!o.settingsFile.empty()) s.LoadFile(o.settingsFile);
  for (auto& kv : o.settings) s.SetFromText(kv);
  s.Set("screen.width", o.width);
  s.Set("screen.height", o.height);
  s.Set("player.headless", o.headless);
  InstallEngineParts(*e);
  if (registerGame) registerGame(*e);
  return e;
}

}  // namespace

int RunPlayer(const PlayerOptions& o, const std::function<void(Engine&)>& registerGame) {
  auto engine = BuildEngine(o, registerGame);
  // The plan is printed once all parts and game types are in, but before a scene is loaded.
  if (o.printFrame) {
    std::fputs(FramePlanText(engine->FramePlan()).c_str(), stdout);
    return 0;
  }
  std::string first = o.scene.empty() ? engine->settings().GetString("first_scene") : o.scene;
  if (first.empty() || !engine->scenes().LoadSceneImmediate(first)) {
    LogError("PLAYER: cannot load the first scene \"" + first + "\"");
    return 3;
  }
  // Declared after the engine, so it is destroyed before the engine it refers to.
  FrameOutput output(*engine, o);
  if (!output.Open()) return 4;
  int status = output.Loop();
  // The hooks run only after a loop has run; the early returns above skip them.
  engine->RunQuitHooks();
  return status;
}

}  // namespace engine
