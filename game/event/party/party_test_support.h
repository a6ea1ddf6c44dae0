// Test support of the party: a harness on the shipped assets with the module
// library's, the frame's, the mini-game library's and the event scenes' types,
// analytics started, no ads (nothing listens on the discard port), and helpers
// that read what the child sees and hears.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "game/event/register_event.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::Party::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;

inline engine::HarnessConfig PartyConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterMiniGameTypes(e);
    RegisterEventTypes(e);
  };
  c.settings = {"server.base_url=http://127.0.0.1:9", "analytics.start_delay_ms=0"};
  return c;
}

struct PartyStage {
  engine::Harness h;

  explicit PartyStage(engine::HarnessConfig config = PartyConfig()) : h(std::move(config)) {
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    h.Step();
  }

  // Loads `scene` as if entered from the lobby, `race` chosen, and lets its start run.
  void Load(const std::string& scene, GameData::ERaceType race = GameData::ERaceType::white) {
    GameData& gd = *GameData::Instance();
    gd.selectRace = race;
    gd.moveSceneFrom = gd.Lobby;
    gd.customsSceneIdx = 0;
    EXPECT_TRUE(h.LoadScene(scene));
    h.Step();
  }
  std::string ActiveScene() { return h.engine().scenes().activeSceneName(); }
  float Now() const { return engine::Time::time(); }

  std::vector<std::string> Events() { return h.Events(); }
  bool HasEvent(const std::string& name) {
    const std::vector<std::string> all = Events();
    return std::find(all.begin(), all.end(), name) != all.end();
  }
  // Audio-clock start times of every play of the clip `name`.
  std::vector<double> PlayTimes(const std::string& name) { return h.PlayTimes(name); }
  // Every warning and error logged so far.
  std::vector<std::string> Problems() { return h.Complaints(); }
  bool Logged(const std::string& text) {
    for (const engine::LogRecord& r : h.log().Records())
      if (r.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace Game::Quilvara::Scripts::Party::Test
