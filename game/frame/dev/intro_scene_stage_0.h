// IntroScene_Stage_0: a stage that does nothing when it is started (a stand-in a
// scene can chain while its real stages are built).
#pragma once

#include "game/frame/game_stage.h"

class IntroScene_Stage_0 : public Tavoli::Quilvara::Scripts::Common::GameStage {
 public:
  void Init() override;
  void StartStep(int step);
};
