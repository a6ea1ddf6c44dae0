// BaseScene: the minimal game scene; its back button returns to the lobby.
#pragma once

#include "game/frame/game_scene.h"

namespace Tavoli::Quilvara::Scripts::Common {

class BaseScene : public GameScene {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // The base's stops, then MoveLobby.
  void OnBackButton() override;
  // MoveScene(GameData::Lobby, None) through the virtual slot.
  void MoveLobby();
  // Nothing.
  void StartStage(int stage);
};

}  // namespace Tavoli::Quilvara::Scripts::Common
