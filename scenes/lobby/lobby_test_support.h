// Test support of the lobby: a harness on the shipped assets with the module
// library's, the frame's and the hub scenes' types, analytics started, and the
// lobby scene with its map, buttons and princess at hand. At the default size
// the camera shows 100 pixels a unit around (0, 0), so a world point is a
// screen point at once; long runs go through Screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "scenes/lobby/lobby_scene.h"
#include "scenes/register_scenes.h"

namespace Game::Quilvara::Scripts::Lobby::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;

// Long plays (a whole arrival, the idle chains) take the same road at 30 frames a
// second on a quarter of the pixels.
constexpr bool kLongRun = true;

inline engine::HarnessConfig LobbyConfig(const std::string& persistentDir = {}, bool longRun = false) {
  engine::HarnessConfig c;
  if (longRun) {
    c.fps = 30.0f;
    c.screenWidth = 640;
    c.screenHeight = 360;
  }
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterScenesTypes(e);
  };
  // Nothing listens on the discard port: no ads, and the moves start at once.
  c.settings = {"server.base_url=http://127.0.0.1:9", "analytics.start_delay_ms=0"};
  c.persistentDir = persistentDir;
  return c;
}

struct LobbyStage {
  explicit LobbyStage(const std::string& persistentDir = {}, bool longRun = false)
      : h(LobbyConfig(persistentDir, longRun)) {
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    h.Step();
  }

  // Loads the lobby with `hearts` stored and lets its start run; the arrival
  // routine is under way.
  LobbyScene* Arrive(int hearts = 0) {
    if (hearts) GameData::Instance()->SetHeart(hearts);
    EXPECT_TRUE(h.LoadScene("5.QV_Lobby"));
    h.Step();
    return Scene();
  }
  // An ordinary return from a content: every tutorial seen, the arrival over
  // and the lobby's touches on.
  LobbyScene* Load(int hearts = 0) {
    for (int i : {LobbyScene::kTutorialFirstVisit, LobbyScene::kTutorialCamera, LobbyScene::kTutorialDecoration})
      engine::PlayerPrefs::SetInt(TutorialKey(i), 1);
    GameData::Instance()->preScene = GameData::Instance()->Hair;
    LobbyScene* scene = Arrive(hearts);
    EXPECT_TRUE(h.StepUntil([&] { return scene && scene->IsTouchableAll(); }, 2.0f));
    return scene;
  }
  static std::string TutorialKey(int idx) { return "qv_tutorial_5.QV_Lobby_" + std::to_string(idx); }
  LobbyScene* Scene() {
    engine::GameObject* go = h.Find("Scene");
    return go ? go->GetComponent<LobbyScene>() : nullptr;
  }
  engine::Transform* Root() { return h.Find("Root")->transform(); }
  float RootX() { return Root()->localPosition().x; }
  LobbyContentButton* Button(const std::string& name) {
    engine::GameObject* go = h.Find("Root/" + name);
    return go ? go->GetComponent<LobbyContentButton>() : nullptr;
  }
  // The screen point of a world point.
  engine::Vector2 Screen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapButton(const std::string& name) { h.Tap(Screen(Button(name)->transform()->position())); }
  // Brings a button on screen: the map moved to centre it as far as its range allows.
  void ShowButton(const std::string& name) {
    const float m = Scene()->MovableDistance();
    engine::Vector3 p = Root()->localPosition();
    p.x = std::clamp(-Button(name)->transform()->localPosition().x, -m, m);
    Root()->SetLocalPosition(p);
    h.Step();
  }
  std::vector<std::string> Events() { return h.Events(); }
  int Played(const std::string& clip) { return h.Plays(clip); }
  std::string HeartText() { return h.Find("ScoreBoard/Text")->GetComponent<engine::ui::WorldText>()->text; }

  engine::Harness h;
};

}  // namespace Game::Quilvara::Scripts::Lobby::Test
