// PartyScene_Stage_1: the runway show's place in the party scene. Until the show
// is built the stage ends in the frame after it starts, with a log line, so the
// party plays through to the lobby. Main thread only.
#pragma once

#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Party {

class PartyScene_Stage_1 : public MiniGame::MiniGameStage {
 public:
  void Init() override;
};

}  // namespace Game::Quilvara::Scripts::Party
