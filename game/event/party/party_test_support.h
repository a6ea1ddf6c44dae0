// Test support of the party: the mini-game scenes' harness with the event
// scenes' types (analytics started, no ads), and helpers that read what the
// child sees and hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/player/harness.h"
#include "game/event/register_event.h"
#include "game/frame/game_data.h"
#include "game/salon/common/mini_game_play_test_support.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::Party::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;

inline engine::HarnessConfig PartyConfig() { return MiniGame::Play::PlayConfig(RegisterEventTypes); }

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
  bool HasEvent(const std::string& name) { return h.HasEvent(name); }
  // Audio-clock start times of every play of the clip `name`.
  std::vector<double> PlayTimes(const std::string& name) { return h.PlayTimes(name); }
  // Every warning and error logged so far.
  std::vector<std::string> Problems() { return h.Complaints(); }
  bool Logged(const std::string& text) { return h.log().Contains(text); }
};

}  // namespace Game::Quilvara::Scripts::Party::Test
