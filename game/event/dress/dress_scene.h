// DressScene: the dressing room ("8.QV_Dress"), three stages with a white fade
// between them (an interstitial offered after the second): the clothes
// (DressScene_Stage_0), the accessories (DressScene_Stage_1) and the hand item,
// wings and shoes (DressScene_Stage_2). It follows the mini-game pattern with
// the dressing row (play time "Dress", animations "game03_dress/", music
// "bgm_dress", back "Dress_Back"; inside the dress-up chain "Party"/"Tea"),
// takes over the shared princess at creation, hands her over when it is left,
// and after its last stage goes to the lobby or back to the chain's main scene.
// Main thread only.
#pragma once

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Dress {

class DressScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;

 protected:
  Character* TakeOverPrincess() override;
  void HandOverPrincess() override;
  void RouteInChain() override;
};

}  // namespace Game::Quilvara::Scripts::Dress
