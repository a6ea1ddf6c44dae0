// PartyScene: the party itself ("12.QV_Party"), reached at the end of the
// dress-up chain: the walk-in (PartyScene_Stage_0), a white fade with the
// interstitial offer, the runway show (PartyScene_Stage_1), then the lobby. It
// follows the mini-game pattern with the party's row (play time "Party",
// animations "game07_party/", no music of its own, back "Party_Back"). At
// creation it takes the parked princess (or, with none parked, dresses its own
// at random) and gives her to both stages; leaving parks her, her tweens killed.
// Main thread only.
#pragma once

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Party {

class PartyScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;

 protected:
  Character* TakeOverPrincess() override;
  void HandOverPrincess() override;
};

}  // namespace Game::Quilvara::Scripts::Party
