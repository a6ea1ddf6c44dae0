// HairScene: the hair salon ("6.QV_Hair"), one stage (HairScene_Stage_0). It
// follows the mini-game pattern with the hair row (play time "Hair", animations
// "game01_hair/", music "bgm_hair", back "Hair_Back"; inside the dress-up chain
// "Party"/"Tea"), takes over the shared princess at creation (from the lobby a
// copy with new hair objects, inside the chain the travelling princess), parks
// her when it is left after a change, and after its stage goes to the lobby or
// on along the chain (the next custom scene, else "8.QV_Dress"). Main thread only.
#pragma once

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Hair {

class HairScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;

 protected:
  Character* TakeOverPrincess() override;
  void HandOverPrincess() override;
  void RouteInChain() override;
};

}  // namespace Game::Quilvara::Scripts::Hair
