/*
 * Enters the dressing room's scene and stages in the engine's type registry under their text
 * names, each with its base type.
 */
#include "game/event/dress/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/event/dress/dress_scene.h"
#include "game/event/dress/dress_scene_stage_0.h"
#include "game/event/dress/dress_scene_stage_1.h"
#include "game/event/dress/dress_scene_stage_2.h"

namespace Game::Quilvara::Scripts::Dress {

void RegisterDressTypes(engine::TypeRegistry& types) {
  // DressScene is the first type added and stands for the whole group: if it is found, the others
  // are taken as registered too.
  if (types.Find(typeid(DressScene))) return;
  types.Add<DressScene>("DressScene").Base<MiniGame::MiniGameScene>();
  types.Add<DressStage>("DressStage").Base<MiniGame::MiniGameStage>();
  types.Add<DressScene_Stage_0>("DressScene_Stage_0").Base<DressStage>();
  types.Add<DressScene_Stage_1>("DressScene_Stage_1").Base<DressStage>();
  types.Add<DressScene_Stage_2>("DressScene_Stage_2").Base<DressStage>();
}

}  // namespace Game::Quilvara::Scripts::Dress
