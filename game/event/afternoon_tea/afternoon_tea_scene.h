// AfternoonTeaScene: the afternoon tea itself ("11.QV_AfternoonTea"), reached at
// the end of the dress-up chain: the preparation (AfternoonTeaScene_Stage_0), a
// white fade with the interstitial offer, the tea party
// (AfternoonTeaScene_Stage_1), then the lobby. It follows the mini-game pattern
// with the tea's row (play time "Tea", animations "game06_afternoontea/", no
// music of its own, back "Tea_Back"). At creation it takes the parked princess
// (or, with none parked, its own in the basic dress) and gives her to both
// stages; leaving parks her, after the base move. Main thread only.
#pragma once

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;

 protected:
  Character* TakeOverPrincess() override;
  void HandOverPrincess() override;
  bool BaseMovesFirst() const override;
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea
