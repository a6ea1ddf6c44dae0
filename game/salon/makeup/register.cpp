/*
 * Makes the makeup scene, the shared stage base and the two stages known to the engine's type
 * registry, each with its base type and with named fields bound to members. The compiler checks
 * the member pointers but not the strings, so a misspelt field name still builds.
 */
#include "game/salon/makeup/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/salon/makeup/makeup_scene.h"
#include "game/salon/makeup/makeup_scene_stage_0.h"
#include "game/salon/makeup/makeup_scene_stage_1.h"

namespace Game::Quilvara::Scripts::Makeup {

void RegisterMakeupTypes(engine::TypeRegistry& types) {
  // MakeupScene stands for the whole group: it is added first below, so finding it means an
  // earlier call has been here and nothing is added twice.
  if (types.Find(typeid(MakeupScene))) return;
  types.Add<MakeupScene>("MakeupScene").Base<MiniGame::MiniGameScene>();
  // Bound once here for both stages, which name this type as their base. The two circle references
  // are left out because FindGuideCircles fills them at run time.
  types.Add<MakeupStage>("MakeupStage")
      .Base<MiniGame::MiniGameStage>()
      .Field("guideCircleRoot", &MakeupStage::guideCircleRoot);
  types.Add<MakeupScene_Stage_0>("MakeupScene_Stage_0")
      .Base<MakeupStage>()
      .Field("shadowScratchL", &MakeupScene_Stage_0::shadowScratchL)
      .Field("shadowScratchR", &MakeupScene_Stage_0::shadowScratchR)
      .Field("shadowTextures", &MakeupScene_Stage_0::shadowTextures)
      .Field("linerScratchL", &MakeupScene_Stage_0::linerScratchL)
      .Field("linerScratchR", &MakeupScene_Stage_0::linerScratchR)
      .Field("linerTextures", &MakeupScene_Stage_0::linerTextures);
  types.Add<MakeupScene_Stage_1>("MakeupScene_Stage_1")
      .Base<MakeupStage>()
      .Field("browScratchL", &MakeupScene_Stage_1::browScratchL)
      .Field("browScratchR", &MakeupScene_Stage_1::browScratchR)
      .Field("browTextures", &MakeupScene_Stage_1::browTextures)
      .Field("baseBrowScratchTexture", &MakeupScene_Stage_1::baseBrowScratchTexture)
      .Field("cheekScratchL", &MakeupScene_Stage_1::cheekScratchL)
      .Field("cheekScratchR", &MakeupScene_Stage_1::cheekScratchR)
      .Field("cheekTextures", &MakeupScene_Stage_1::cheekTextures)
      .Field("baseCheekScratchTexture", &MakeupScene_Stage_1::baseCheekScratchTexture)
      .Field("lipstickScratch", &MakeupScene_Stage_1::lipstickScratch)
      .Field("lipstickBaseTextures", &MakeupScene_Stage_1::lipstickBaseTextures)
      .Field("lipstickTextures", &MakeupScene_Stage_1::lipstickTextures);
}

}  // namespace Game::Quilvara::Scripts::Makeup
