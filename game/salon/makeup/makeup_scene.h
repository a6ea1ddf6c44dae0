// MakeupScene: the makeup table ("7.QV_Makeup"), two stages that follow each
// other without a fade: the eyes (MakeupScene_Stage_0) and the face
// (MakeupScene_Stage_1). It follows the mini-game pattern with the makeup row
// (play time "Make_up", animations "game02_makeup/", music "bgm_makeup", back
// "Make_up_Back"; inside the dress-up chain "Party"/"Tea"), takes over the shared
// princess at creation, parks her when it is left after a change, and after its
// last stage goes to the lobby or on along the chain. Each start of stage 0
// first puts the brows, cheeks and lips back to the race's plain face. Main
// thread only.
#pragma once

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Makeup {

class MakeupScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;

 protected:
  Character* TakeOverPrincess() override;
  void HandOverPrincess() override;
  void BeforeStageInit(int stage) override;
  void RouteInChain() override;
};

}  // namespace Game::Quilvara::Scripts::Makeup
