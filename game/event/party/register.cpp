#include "game/event/party/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/event/party/party_opening_scene.h"
#include "game/event/party/party_opening_scene_stage_0.h"
#include "game/event/party/party_scene.h"
#include "game/event/party/party_scene_stage_0.h"
#include "game/event/party/party_scene_stage_1.h"

namespace Game::Quilvara::Scripts::Party {

void RegisterPartyTypes(engine::TypeRegistry& types) {
  if (types.Find(typeid(PartyScene))) return;
  types.Add<PartyOpeningScene>("PartyOpeningScene").Base<MiniGame::MiniGameScene>();
  types.Add<PartyOpeningScene_Stage_0>("PartyOpeningScene_Stage_0")
      .Base<Tavoli::Quilvara::Scripts::Common::GameStage>()
      .Field("character", &PartyOpeningScene_Stage_0::character)
      .Field("tuffaloo_mini", &PartyOpeningScene_Stage_0::tuffaloo_mini)
      .Field("tuffaloo", &PartyOpeningScene_Stage_0::tuffaloo);
  types.Add<PartyScene>("PartyScene").Base<MiniGame::MiniGameScene>();
  types.Add<PartyScene_Stage_0>("PartyScene_Stage_0").Base<MiniGame::MiniGameStage>();
  types.Add<PartyScene_Stage_1>("PartyScene_Stage_1").Base<MiniGame::MiniGameStage>();
}

}  // namespace Game::Quilvara::Scripts::Party
