/*
 * Enters the hair salon's scene and stage in the engine's type registry, each with its mini-game
 * base.
 */
#include "game/salon/hair/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/salon/hair/hair_scene.h"
#include "game/salon/hair/hair_scene_stage_0.h"

namespace Game::Quilvara::Scripts::Hair {

void RegisterHairTypes(engine::TypeRegistry& types) {
  // HairScene stands for both types: once it is found, a repeated call adds nothing.
  if (types.Find(typeid(HairScene))) return;
  types.Add<HairScene>("HairScene").Base<MiniGame::MiniGameScene>();
  types.Add<HairScene_Stage_0>("HairScene_Stage_0").Base<MiniGame::MiniGameStage>();
}

}  // namespace Game::Quilvara::Scripts::Hair
