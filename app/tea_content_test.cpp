// The afternoon tea content played on the shipped scenes from its opening
// through the dress-up chain (hair and makeup in shuffled order, the dressing
// room) to the tea scene and back to the lobby. Each stage is ended as its own
// ending would end it; the stages' plays have their own tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "game/frame/game_data.h"
#include "game/frame/game_scene.h"
#include "module/services/firebase_manager.h"
#include "register_game.h"

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::GameScene;

TEST(App_TeaContent, PlaysFromTheOpeningThroughTheChainToTheLobby) {
  engine::HarnessConfig c;
  c.registerTypes = RegisterGameTypes;
  c.settings = {"server.base_url=http://127.0.0.1:9", "analytics.start_delay_ms=0", "plugin.interstitial_seconds=1000"};
  engine::Harness h(c);
  FirebaseManager::Instance()->Init();
  h.engine().Get<engine::Analytics>().WaitForStart();
  GameData& gd = *GameData::Instance();
  gd.selectRace = GameData::ERaceType::asian;
  gd.moveSceneFrom = gd.Lobby;
  ASSERT_TRUE(h.LoadScene("11.QV_AfternoonTea_OP"));
  auto active = [&] { return h.engine().scenes().activeSceneName(); };
  std::vector<std::string> road{active()};
  for (int guard = 0; guard < 12 && active() != "5.QV_Lobby"; ++guard) {
    h.Advance(1.5f);
    engine::GameObject* director = h.Find("Scene");
    GameScene* scene = director ? director->GetComponent<GameScene>() : nullptr;
    ASSERT_TRUE(scene) << active();
    const int stage = scene->currentStage;
    auto end = scene->stages[static_cast<size_t>(stage)]->clearStage;
    ASSERT_TRUE(end) << active() << " stage " << stage;
    const std::string here = active();
    end();
    ASSERT_TRUE(h.StepUntil([&] { return active() != here || scene->currentStage != stage; }, 20.0f))
        << here << " stage " << stage;
    if (active() != here) road.push_back(active());
  }
  ASSERT_EQ(road.size(), 6u);
  EXPECT_EQ(road[0], "11.QV_AfternoonTea_OP");
  EXPECT_TRUE((road[1] == "6.QV_Hair" && road[2] == "7.QV_Makeup") ||
              (road[1] == "7.QV_Makeup" && road[2] == "6.QV_Hair"))
      << road[1] << ", " << road[2];
  EXPECT_EQ(road[3], "8.QV_Dress");
  EXPECT_EQ(road[4], "11.QV_AfternoonTea");
  EXPECT_EQ(road[5], "5.QV_Lobby");
  EXPECT_EQ(gd.moveSceneFrom, gd.AfternoonTea) << "the lobby knows where the princess came from";
}

}  // namespace
