/*
 * Lists the nail mini-game's components in the engine's type registry, each under a text name with
 * the base type, fields and methods it exposes. The scene and stages build on the shared mini-game
 * types, and the finger is added with fields but no base.
 */
#include "game/salon/nail/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/salon/nail/nail_scene.h"
#include "game/salon/nail/nail_scene_finger.h"
#include "game/salon/nail/nail_scene_stage_0.h"
#include "game/salon/nail/nail_scene_stage_1.h"
#include "game/salon/nail/nail_scene_stage_2.h"
#include "game/salon/nail/nail_stage.h"

namespace Game::Quilvara::Scripts::Nail {

void RegisterNailTypes(engine::TypeRegistry& types) {
  // The scene stands for the whole set: once it is found, nothing below runs again, so a repeat
  // call adds no duplicates.
  if (types.Find(typeid(NailScene))) return;
  types.Add<NailScene>("NailScene").Base<MiniGame::MiniGameScene>();
  types.Add<NailScene_Finger>("NailScene_Finger")
      .Field("atlas", &NailScene_Finger::atlas)
      .Field("guide", &NailScene_Finger::guide)
      .Field("scratchTextures", &NailScene_Finger::scratchTextures)
      .Field("ringGuide", &NailScene_Finger::ringGuide)
      .Field("particle", &NailScene_Finger::particle)
      .Field("ringParticle", &NailScene_Finger::ringParticle);
  types.Add<NailScene_Stage_0>("NailScene_Stage_0")
      .Base<MiniGame::MiniGameStage>()
      .Field("hand", &NailScene_Stage_0::hand);
  // Stage_1 and Stage_2 name this type as their base, so their own entries leave out hand. Stage_0
  // builds on MiniGameStage directly and has to list its own.
  types.Add<NailStage>("NailStage").Base<MiniGame::MiniGameStage>().Field("hand", &NailStage::hand);
  types.Add<NailScene_Stage_1>("NailScene_Stage_1")
      .Base<NailStage>()
      .Field("partPrefab", &NailScene_Stage_1::partPrefab)
      .Method("OnArrowPress", &NailScene_Stage_1::OnArrowPress)
      .Method("OnArrowRelease", &NailScene_Stage_1::OnArrowRelease);
  types.Add<NailScene_Stage_2>("NailScene_Stage_2")
      .Base<NailStage>()
      .Field("zoomRoot", &NailScene_Stage_2::zoomRoot)
      .Field("stickerPrefab", &NailScene_Stage_2::stickerPrefab);
}

}  // namespace Game::Quilvara::Scripts::Nail
