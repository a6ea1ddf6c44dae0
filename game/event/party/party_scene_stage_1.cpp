#include "game/event/party/party_scene_stage_1.h"

#include "engine/core/log.h"

namespace Game::Quilvara::Scripts::Party {

void PartyScene_Stage_1::Init() {
  engine::Log("GAME: " + name() + ": the runway show is not built yet; the party ends");
  DelayStep(0.0f, Bound([](MiniGameStage& stage) { stage.InvokeClearStage(); }));
}

}  // namespace Game::Quilvara::Scripts::Party
