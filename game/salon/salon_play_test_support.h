// Test support of the salon scenes played on their shipped scene data: the
// mini-game scene harness with the salon's types.
#pragma once

#include <functional>
#include <string>

#include "game/salon/common/mini_game_play_test_support.h"
#include "game/salon/register_salon.h"

namespace Game::Quilvara::Scripts::SalonTest {

using MiniGame::Play::Carry;
using MiniGame::Play::Fixed;
using MiniGame::Play::Screen;

inline engine::HarnessConfig SalonConfig() { return MiniGame::Play::PlayConfig(&RegisterSalonTypes); }

struct SalonPlay : MiniGame::Play::ScenePlay {
  // `from` is GameData's moveSceneFrom (empty: left as it is); `before` runs
  // once the game data exists, before the scene loads.
  explicit SalonPlay(const std::string& scene, const std::string& from = "", const std::function<void()>& before = {})
      : ScenePlay(SalonConfig(), scene, from, before) {}
};

}  // namespace Game::Quilvara::Scripts::SalonTest
