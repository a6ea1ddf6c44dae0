// NailScene: the nail salon ("9.QV_Nail"). The child works on one large hand of
// the princess in three stages that follow each other at once: tips
// (NailScene_Stage_0), manicure (NailScene_Stage_1) and accessories
// (NailScene_Stage_2); what one stage puts on the fingers stays for the next.
// It follows the mini-game pattern with the nail row (play time "Nail",
// animations "game04_nail/", music "bgm_nail", back "Nail_Back") and goes back to
// the lobby after its last stage. It shows no princess: nothing is taken over or
// handed over. Main thread only.
#pragma once

#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Nail {

class NailScene : public MiniGame::MiniGameScene {
 public:
  const Row& SceneRow() const override;
};

}  // namespace Game::Quilvara::Scripts::Nail
