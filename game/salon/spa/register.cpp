/*
 * Adds the spa's scene and bubble to the type registry, then hands the same registry to the two
 * care stages' own functions.
 */
#include "game/salon/spa/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/salon/spa/spa_bubble.h"
#include "game/salon/spa/spa_scene.h"
#include "game/salon/spa/spa_scene_stage_hair_care.h"
#include "game/salon/spa/spa_scene_stage_skin_care.h"

namespace Game::Quilvara::Scripts::Spa {

void RegisterSpaTypes(engine::TypeRegistry& types) {
  // Finding SpaScene ends the call before the stage registrations too, so its presence stands for
  // the whole set.
  if (types.Find(typeid(SpaScene))) return;
  types.Add<SpaScene>("SpaScene")
      .Base<MiniGame::MiniGameScene>()
      .Field("linerTextures", &SpaScene::linerTextures)
      .Field("browTextures", &SpaScene::browTextures)
      .Field("cheekTextures", &SpaScene::cheekTextures)
      .Field("lipstickBaseTextures", &SpaScene::lipstickBaseTextures)
      .Field("key_spa_enter", &SpaScene::key_spa_enter);
  // Only SetDie is reachable by name; hp and the state flags are not registered.
  types.Add<SpaBubble>("SpaBubble").Method("SetDie", &SpaBubble::SetDie);
  // Each stage registers its own fields.
  RegisterSkinCareStage(types);
  RegisterHairCareStage(types);
}

}  // namespace Game::Quilvara::Scripts::Spa
