#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::MiniGame {

void MiniGameScene::Awake() { GameScene::Awake(); }
void MiniGameScene::OnBackButton() { GameScene::OnBackButton(); }
void MiniGameScene::MoveScene(const std::string& sceneName, ScreenEffectType type) {
  GameScene::MoveScene(sceneName, type);
}
void MiniGameScene::SceneStart() {}
void MiniGameScene::StartStage(int stage) { static_cast<void>(stage); }
void MiniGameScene::OnStageClear() {}
void MiniGameScene::TouchDragOnPress() {}
void MiniGameScene::TouchDragOnRelease() {}
std::string MiniGameScene::PlayTimeName() const { return {}; }
std::string MiniGameScene::BackName() const { return {}; }
MiniGameScene::StageSwitch MiniGameScene::SwitchAfter(int endedStage) const {
  static_cast<void>(endedStage);
  return StageSwitch::AtOnce;
}
MiniGameScene::GameStage* MiniGameScene::CurrentStage() const { return nullptr; }
bool MiniGameScene::InDressUpChain() const { return false; }
void MiniGameScene::AfterLastStage() {}
void MiniGameScene::StartNextStage(int next) { static_cast<void>(next); }

}  // namespace Game::Quilvara::Scripts::MiniGame
