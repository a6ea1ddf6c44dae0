// PartyOpeningScene: the party's invitation cut scene ("12.QV_Party_OP"), one
// stage (PartyOpeningScene_Stage_0). It follows the mini-game pattern with the
// party's row (play time "Party", animations "game07_party/", music
// "bgm_party_intro", back "Party_Back"); the end of its stage starts the dress-up
// chain (PrincessHandOver::EndOpening: the party noted as the chain's main
// scene, the custom scenes shuffled, the first opened with the white fade). Its
// princess is the cut scene's own skeleton, never the shared princess, so
// leaving hands nobody over; leaving stops the stage's chain first, so a late
// animation or sound end cannot start the chain behind a back to the lobby.
// Main thread only.
#pragma once

#include <string>

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Party {

class PartyOpeningScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;
  void MoveScene(const std::string& sceneName, ScreenEffectType type) override;

 protected:
  void AfterLastStage() override;
};

}  // namespace Game::Quilvara::Scripts::Party
