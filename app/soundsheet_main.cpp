// qv_soundsheet: keeps a sound sheet of assets/Resources in step with its tab of
// the online spreadsheet (through the spreadsheet's web script), on a headless
// engine.
//
//   qv_soundsheet download|upload|find --sheet Sound/Sheets/Demo_Sound
//       [--sheet-name TAB] [--category1 X] [--category2 Y]
//       [--sheet-url URL] [--script-url URL]
//       [--bgm-root DIR] [--effect-root DIR] [--narration-root DIR] [--ui-root DIR]
//       [--assets DIR] [--set key=value]...
//
// download replaces the sheet file's rows with the tab's (written atomically);
// upload posts the sheet's rows; find looks every row's clips up. The tab name is
// the sheet's file name unless --sheet-name gives one. Exit status: 0 when the
// exchange reported true, 1 when it reported false, 2 when no answer came (or the
// arguments are wrong).
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/net/http_client.h"
#include "engine/player/harness.h"
#include "module/sound/google_sheet_manager.h"
#include "register_game.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qv_soundsheet download|upload|find --sheet RESOURCE_PATH [--sheet-name TAB]\n"
               "       [--category1 X] [--category2 Y] [--sheet-url URL] [--script-url URL]\n"
               "       [--bgm-root DIR] [--effect-root DIR] [--narration-root DIR] [--ui-root DIR]\n"
               "       [--assets DIR] [--set key=value]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command != "download" && command != "upload" && command != "find") return Usage();
  std::map<std::string, std::string> flags;
  std::vector<std::string> settings;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    std::string flag = argv[i];
    if (flag == "--set") {
      settings.emplace_back(argv[i + 1]);
    } else if (flag.rfind("--", 0) == 0) {
      flags[flag.substr(2)] = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (!flags.contains("sheet")) return Usage();

  engine::HarnessConfig config;
  config.registerTypes = RegisterGameTypes;
  config.settings = settings;
  config.quietLog = false;
  if (flags.contains("assets")) config.assetsDir = flags["assets"];
  engine::Harness harness(config);
  engine::Engine& e = harness.engine();

  using Pavix::Module::Sound::SoundSourceData;
  const std::string sheetPath = flags["sheet"];
  auto data = e.resources().Load<SoundSourceData>(sheetPath);
  const std::string file = e.resources().FindFile(typeid(SoundSourceData), sheetPath);
  if (!data || file.empty()) {
    std::fprintf(stderr, "qv_soundsheet: no sound sheet at %s\n", sheetPath.c_str());
    return 2;
  }
  data->OpenForWriting(file);

  auto* go = engine::GameObject::Create("GoogleSheetManager");
  auto* tool = go->AddComponent<GoogleSheetManager>();
  tool->data = data;
  tool->sheetName = flags.contains("sheet-name") ? flags["sheet-name"] : data->name();
  auto set = [&](const char* flag, std::string& field) {
    if (flags.contains(flag)) field = flags[flag];
  };
  set("category1", tool->category1);
  set("category2", tool->category2);
  set("sheet-url", tool->GOOGLE_SHEET_URL);
  set("script-url", tool->GOOGLE_SCRIPT_APP_URL);
  set("bgm-root", tool->BGM_PATH_ROOT);
  set("effect-root", tool->EFFECT_PATH_ROOT);
  set("narration-root", tool->NARRATION_PATH_ROOT);
  set("ui-root", tool->UI_PATH_ROOT);

  if (command == "find") return tool->FindAudioFile() ? 0 : 1;

  int result = -1;
  auto onEnded = [&result](bool ok) { result = ok ? 0 : 1; };
  if (command == "download") {
    tool->DownloadSheetData(onEnded);
  } else {
    tool->UploadSheetData(onEnded);
  }
  // Real time, not the stepped clock: the answer comes over the network. The
  // exchange has no time limit of its own; it ends when the request does.
  auto* client = e.TryGet<engine::HttpClient>();
  int idleFrames = 0;
  while (result < 0 && idleFrames < 3) {
    harness.Step();
    idleFrames = (client && client->InFlight() > 0) ? 0 : idleFrames + 1;
    if (result < 0 && idleFrames == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return result < 0 ? 2 : result;
}
