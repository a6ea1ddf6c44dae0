// Test support of the spa: the salon's played-scene harness on "10.QV_Spa",
// with the visit count stored and, as the lobby leaves her, a princess parked
// under GameData before the scene loads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/salon/salon_play_test_support.h"
#include "game/salon/spa/spa_scene.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Spa::Test {

using SalonTest::Screen;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;

struct SpaVisit : SalonTest::SalonPlay {
  // `count`: the stored visit count before the visit (< 0: no key).
  explicit SpaVisit(int count, GameData::ERaceType race = GameData::ERaceType::white)
      : SalonPlay("10.QV_Spa", "5.QV_Lobby", [count, race] {
          GameData* gd = GameData::Instance();
          gd->selectRace = race;
          gd->isCharacterChange = false;
          if (count >= 0) engine::PlayerPrefs::SetInt("qv_spa_enter", count);
          Character* princess = gd->GetCharacter(nullptr);
          EXPECT_TRUE(princess);
          Chain::PrincessHandOver::Park(princess);
        }) {}

  SpaScene* Scene() { return h.Find("Scene")->GetComponent<SpaScene>(); }
  Character* Parked() { return Chain::PrincessHandOver::Parked(); }
  bool InLobby(float seconds = 20.0f) {
    return h.StepUntil([&] { return h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, seconds);
  }
  bool LogLine(const std::string& text) {
    for (const engine::LogRecord& r : h.log().Records())
      if (r.text == text) return true;
    return false;
  }
  bool Playing(const std::string& key) {
    auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
    return ext && ext->IsPlaying(key);
  }
};

}  // namespace Game::Quilvara::Scripts::Spa::Test
