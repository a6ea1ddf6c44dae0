// Test support of the spa: a harness on the shipped assets with the salon's
// types, analytics ready, the visit count stored before "10.QV_Spa" loads, and
// a princess parked under GameData as the lobby leaves her.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "engine/storage/player_prefs.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "game/salon/register_salon.h"
#include "game/salon/spa/spa_scene.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Spa::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;

inline engine::HarnessConfig SpaConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    Game::Quilvara::Scripts::RegisterMiniGameTypes(e);
    Game::Quilvara::Scripts::RegisterSalonTypes(e);
  };
  // Nothing listens on the discard port; the interstitial policy waits long.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1000", "analytics.start_delay_ms=0"};
  return c;
}

// World to screen pixels of the scene's camera (orthographic 3.6, 1280 x 720).
inline engine::Vector2 Screen(engine::Vector3 w) { return {640.0f + w.x * 100.0f, 360.0f + w.y * 100.0f}; }

struct SpaVisit {
  engine::Harness h{SpaConfig()};

  // `count`: the stored visit count before the visit (< 0: no key).
  explicit SpaVisit(int count, GameData::ERaceType race = GameData::ERaceType::white, bool park = true) {
    GameData* gd = GameData::Instance();
    gd->selectRace = race;
    gd->moveSceneFrom = gd->Lobby;
    gd->isCharacterChange = false;
    if (count >= 0) engine::PlayerPrefs::SetInt("qv_spa_enter", count);
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    if (park) {
      Character* princess = gd->GetCharacter(nullptr);
      EXPECT_TRUE(princess);
      Chain::PrincessHandOver::Park(princess);
    }
    EXPECT_TRUE(h.LoadScene("10.QV_Spa"));
  }

  SpaScene* Scene() { return h.Find("Scene")->GetComponent<SpaScene>(); }
  Character* Parked() { return Chain::PrincessHandOver::Parked(); }
  engine::GameObject* Obj(const std::string& path) {
    const size_t cut = path.find('/');
    engine::GameObject* root = h.Find(path.substr(0, cut));
    if (!root || cut == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(cut + 1));
    return t ? t->gameObject() : nullptr;
  }
  engine::Vector3 At(const std::string& path) {
    engine::GameObject* go = Obj(path);
    EXPECT_TRUE(go) << path;
    return go ? go->transform()->position() : engine::Vector3{};
  }
  std::string ActiveScene() { return h.engine().scenes().activeSceneName(); }
  bool InLobby(float seconds = 20.0f) {
    return h.StepUntil([&] { return ActiveScene() == "5.QV_Lobby"; }, seconds);
  }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : h.engine().Get<engine::Analytics>().events()) out.push_back(e.name);
    return out;
  }
  bool Logged(const std::string& name) {
    for (const std::string& e : Events())
      if (e == name) return true;
    return false;
  }
  bool LogLine(const std::string& text) {
    for (const engine::LogRecord& r : h.log().Records())
      if (r.text == text) return true;
    return false;
  }
  std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const engine::LogRecord& r : h.log().Records())
      if (r.level != engine::LogLevel::Info) out.push_back(r.text);
    return out;
  }
  bool Playing(const std::string& key) {
    auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
    return ext && ext->IsPlaying(key);
  }
};

}  // namespace Game::Quilvara::Scripts::Spa::Test
