/*
 * Enters the afternoon tea classes in the engine's type registry, each under a string name with
 * its base class. Members are paired with names through member pointers, so a renamed member must
 * be changed here too, while the string can stay as it is. The whole set goes in during one call,
 * behind a single check at the top.
 */
#include "game/event/afternoon_tea/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/event/afternoon_tea/afternoon_tea_opening_scene.h"
#include "game/event/afternoon_tea/afternoon_tea_opening_scene_stage_0.h"
#include "game/event/afternoon_tea/afternoon_tea_scene.h"
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_0.h"
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_1.h"
#include "game/event/afternoon_tea/afternoon_tea_stage.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

void RegisterAfternoonTeaTypes(engine::TypeRegistry& types) {
  // AfternoonTeaScene stands for the whole set: once it is found, none of the other types is
  // looked up.
  if (types.Find(typeid(AfternoonTeaScene))) return;
  using Stage0 = AfternoonTeaOpeningScene_Stage_0;
  types.Add<AfternoonTeaOpeningScene>("AfternoonTeaOpeningScene").Base<MiniGame::MiniGameScene>();
  types.Add<Stage0>("AfternoonTeaOpeningScene_Stage_0")
      .Base<Tavoli::Quilvara::Scripts::Common::GameStage>()
      .Field("atlas", &Stage0::atlas)
      .Field("particleList", &Stage0::particleList)
      .Field("character", &Stage0::character)
      .Field("tuffaloo", &Stage0::tuffaloo);
  types.Add<AfternoonTeaScene>("AfternoonTeaScene").Base<MiniGame::MiniGameScene>();
  types.Add<AfternoonTeaStage>("AfternoonTeaStage").Base<MiniGame::MiniGameStage>();
  using Prep = AfternoonTeaScene_Stage_0;
  types.Add<Prep>("AfternoonTeaScene_Stage_0").Base<AfternoonTeaStage>().Field("halo", &Prep::halo);
  using Party = AfternoonTeaScene_Stage_1;
  // The member is `friend_` because `friend` is a C++ keyword; its registered name has no
  // underscore.
  types.Add<Party>("AfternoonTeaScene_Stage_1")
      .Base<AfternoonTeaStage>()
      .Field("atlas_1", &Party::atlas_1)
      .Field("friend", &Party::friend_)
      .Field("teaTray", &Party::teaTray)
      .Field("teaCup", &Party::teaCup)
      .Field("teaPot", &Party::teaPot)
      .Field("takePicture", &Party::takePicture)
      .Field("albumIcon", &Party::albumIcon)
      .Method("TuffalooIdle", &Party::TuffalooIdle);
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
