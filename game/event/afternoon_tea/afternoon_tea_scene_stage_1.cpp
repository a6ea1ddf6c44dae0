#include "game/event/afternoon_tea/afternoon_tea_scene_stage_1.h"

#include "engine/core/log.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

void AfternoonTeaScene_Stage_1::Init() {
  engine::Log("GAME: " + name() + ": the tea party is not built yet; the tea ends");
  DelayStep(0.0f, Bound([](MiniGameStage& stage) { stage.InvokeClearStage(); }));
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
