#include "game/salon/spa/spa_scene_stage_skin_care.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"

namespace Game::Quilvara::Scripts::Spa {

void SpaScene_Stage_SkinCare::Init() {
  engine::Log("GAME: " + name() + " has no play yet; it ends at once");
  // The scene sets the stage-end handler after Init: end in the next frame.
  DelayStep(0.0f, Bound([](MiniGameStage& s) { s.InvokeClearStage(); }));
}

void RegisterSkinCareStage(engine::TypeRegistry& types) {
  types.Add<SpaScene_Stage_SkinCare>("SpaScene_Stage_SkinCare").Base<MiniGame::MiniGameStage>();
}

}  // namespace Game::Quilvara::Scripts::Spa
