// AfternoonTeaScene_Stage_0: the preparation's place in the tea scene. Until it is
// built the stage ends in the frame after it starts, with a log line, so the
// tea plays through to the lobby. Main thread only.
#pragma once

#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaScene_Stage_0 : public MiniGame::MiniGameStage {
 public:
  void Init() override;
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea
