#include "game/event/afternoon_tea/afternoon_tea_scene_stage_0.h"

#include "engine/core/log.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

void AfternoonTeaScene_Stage_0::Init() {
  engine::Log("GAME: " + name() + ": the tea preparation is not built yet; the tea party follows");
  DelayStep(0.0f, Bound([](MiniGameStage& stage) { stage.InvokeClearStage(); }));
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
