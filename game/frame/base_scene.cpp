/*
 * Forwards enabling and disabling to GameScene; on back, GameScene's own handling runs first, and
 * then the lobby is requested with no screen effect.
 */
#include "game/frame/base_scene.h"

#include "game/frame/game_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

void BaseScene::OnEnable() { GameScene::OnEnable(); }

void BaseScene::OnDisable() { GameScene::OnDisable(); }

void BaseScene::OnBackButton() {
  GameScene::OnBackButton();
  MoveLobby();
}

void BaseScene::MoveLobby() { MoveScene(GameData::Instance()->Lobby, ScreenEffectType::None); }

void BaseScene::StartStage(int stage) { (void)stage; }

}  // namespace Tavoli::Quilvara::Scripts::Common
