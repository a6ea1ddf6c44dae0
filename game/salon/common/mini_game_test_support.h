// Test support of the mini-game pattern: a harness on the frame's test scenes
// (every game scene name a plain GameScene, the shipped resources) with the
// pattern's types, a sound sheet of every key the pattern plays (effects, and
// the ending narration of 0.1 s), analytics ready, and fixture scene and stage
// classes that write what reaches them into one journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/frame/sticker_bar/sticker_bar_test_support.h"
#include "game/salon/common/mini_game_scene.h"
#include "game/salon/common/mini_game_stage.h"
#include "game/salon/common/register_minigame.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::MiniGame::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}
inline bool Journaled(const std::string& line) {
  for (const std::string& l : Journal())
    if (l == line) return true;
  return false;
}
inline int JournalIndex(const std::string& line) {
  for (size_t i = 0; i < Journal().size(); ++i)
    if (Journal()[i] == line) return static_cast<int>(i);
  return -1;
}

class FixtureStage : public MiniGameStage {
 public:
  std::function<void(FixtureStage&)> onInit;
  void Init() override {
    Journal().push_back(name() + " Init");
    if (onInit) onInit(*this);
  }
  void CheckChange() override { Journal().push_back(name() + " CheckChange"); }
  void OnPress(TouchDragObject* input) override { Journal().push_back("press " + input->gameObject()->name()); }
  void OnRelease(TouchDragObject* input) override { Journal().push_back("release " + input->gameObject()->name()); }
  void ClearStage() override {
    Journal().push_back(name() + " ClearStage");
    InvokeClearStage();
  }
};

class FixtureScene : public MiniGameScene {
 public:
  Row row;
  const Row& SceneRow() const override { return row; }

 protected:
  void HandOverPrincess() override { Journal().push_back("HandOverPrincess"); }
  void RouteInChain() override { Journal().push_back("RouteInChain"); }
};

inline const std::vector<std::string>& PatternSounds() {
  static const std::vector<std::string> keys = {
      "eff_object_put_01",    "eff_small_heart_get_00", "princess_wink_02",      "princess_lovely",
      "princess_joy",         "hair_1_tuffaloo_joy",    "hair_1_particle_01",    "hair_1_tuffaloo_appear",
      "eff_big_heart_appear", "hair_1_tuffaloo_thank",  "eff_object_appear_01", "eff_object_disappear_01",
      "eff_object_disappear_02", "bgm_makeup", "eff_small_heart_get_01", "eff_small_heart_get_02"};
  return keys;
}

// The sheet of PatternSounds with the narration "narr_princess_end".
inline void UsePatternSounds() {
  namespace S = Pavix::Module::Sound;
  auto sheet = std::make_shared<S::SoundSourceData>();
  auto add = [&](const std::string& key, S::ESoundType type) {
    auto row = std::make_shared<S::SoundSource>();
    row->key = key;
    row->type = type;
    row->fileName = key;
    row->volume = 1.0f;
    row->overlap = -1;
    row->clips.push_back(engine::AudioClip::Create(key, 100, 1, 1000));
    sheet->Add(row);
  };
  for (const std::string& key : PatternSounds()) add(key, S::ESoundType::Effect);
  add("narr_princess_end", S::ESoundType::Narration);
  S::SoundManager::Instance()->InitSoundSourceData(sheet);
}

inline engine::HarnessConfig PatternConfig() {
  engine::HarnessConfig c;
  c.assetsDir = QV_SOURCE_DIR "/game/frame/testdata/assets";
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    Game::Quilvara::Scripts::RegisterMiniGameTypes(e);
  };
  // Nothing listens on the discard port; the first interstitial comes after 1 s.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1", "analytics.start_delay_ms=0"};
  return c;
}

struct PatternFixture {
  engine::Harness h{PatternConfig()};

  explicit PatternFixture(const std::string& sceneName = "7.QV_Makeup") {
    Journal().clear();
    Tavoli::Quilvara::Scripts::Common::StickerBar::Test::MakeStage(h, sceneName);
    UsePatternSounds();
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    h.Step();
  }

  // A scene "Scene" with `count` stages "Stage_<i>" (inactive until started),
  // created with `row`; `init` runs in each stage's Init. The scene starts at once.
  FixtureScene* Build(MiniGameScene::Row row, int count, std::function<void(FixtureStage&)> init = {}) {
    engine::GameObject* go = engine::GameObject::Create("Scene");
    go->SetActive(false);
    auto* scene = go->AddComponent<FixtureScene>();
    scene->row = std::move(row);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* s = engine::GameObject::Create("Stage_" + std::to_string(i));
      s->transform()->SetParent(go->transform(), false);
      s->SetActive(false);
      auto* stage = s->AddComponent<FixtureStage>();
      stage->onInit = init;
      scene->stages.push_back(engine::Ref<Tavoli::Quilvara::Scripts::Common::GameStage>(stage));
    }
    go->SetActive(true);
    return scene;
  }
  static FixtureStage* StageOf(FixtureScene* scene, int i) {
    return static_cast<FixtureStage*>(scene->stages[static_cast<size_t>(i)].Get());
  }

  std::vector<std::string> Events() { return h.Events(); }
  int EventCount(const std::string& name) {
    int n = 0;
    for (const std::string& e : Events()) n += e == name;
    return n;
  }
  // Every warning and error logged so far.
  std::vector<std::string> Problems() { return h.Complaints(); }
  std::string ActiveScene() { return h.engine().scenes().activeSceneName(); }
  float Now() const { return engine::Time::time(); }
  // Steps until `done` (at most `seconds`); the scaled time then.
  float StepUntil(const std::function<bool()>& done, float seconds = 10.0f) {
    h.StepUntil(done, seconds);
    return Now();
  }
};

}  // namespace Game::Quilvara::Scripts::MiniGame::Test
