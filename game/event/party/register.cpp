/*
 * Describes the party's components to the engine's type registry: each Add gives a class its
 * registered name, Base names the class it extends, and Field pairs a name with a member pointer.
 * The opening's scene and first stage come first, then the party scene with its two stages, then
 * the bubble and the scrolling pieces. All of it happens in one pass, so a single lookup is enough
 * to tell whether the pass has already run.
 */
#include "game/event/party/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/event/party/party_opening_scene.h"
#include "game/event/party/party_opening_scene_stage_0.h"
#include "game/event/party/party_scene_bubble.h"
#include "game/event/party/party_scene.h"
#include "game/event/party/party_scene_stage_0.h"
#include "game/event/party/party_scene_scroll_bg.h"
#include "game/event/party/party_scene_scroll_object.h"
#include "game/event/party/party_scene_stage_1.h"

namespace Game::Quilvara::Scripts::Party {

void RegisterPartyTypes(engine::TypeRegistry& types) {
  // PartyScene stands for the whole set, since the types are added together. A type added above
  // this check would be registered again on a second call.
  if (types.Find(typeid(PartyScene))) return;
  types.Add<PartyOpeningScene>("PartyOpeningScene").Base<MiniGame::MiniGameScene>();
  types.Add<PartyOpeningScene_Stage_0>("PartyOpeningScene_Stage_0")
      .Base<Tavoli::Quilvara::Scripts::Common::GameStage>()
      .Field("character", &PartyOpeningScene_Stage_0::character)
      .Field("tuffaloo_mini", &PartyOpeningScene_Stage_0::tuffaloo_mini)
      .Field("tuffaloo", &PartyOpeningScene_Stage_0::tuffaloo);
  types.Add<PartyScene>("PartyScene").Base<MiniGame::MiniGameScene>();
  // Unlike the second stage, this one lists no fields of its own here, just its base.
  types.Add<PartyScene_Stage_0>("PartyScene_Stage_0").Base<MiniGame::MiniGameStage>();
  types.Add<PartyScene_Stage_1>("PartyScene_Stage_1")
      .Base<MiniGame::MiniGameStage>()
      .Field("takePicture", &PartyScene_Stage_1::takePicture)
      .Field("albumIcon", &PartyScene_Stage_1::albumIcon)
      .Field("gauge", &PartyScene_Stage_1::gauge)
      .Field("bubble", &PartyScene_Stage_1::bubble)
      .Field("bubblePoints", &PartyScene_Stage_1::bubblePoints);
  // The bubble and the two scroll types are registered without a Base, unlike the scenes and
  // stages above.
  types.Add<PartyScene_Bubble>("PartyScene_Bubble")
      .Field("bubbleInput", &PartyScene_Bubble::bubbleInput)
      .Field("dest", &PartyScene_Bubble::dest)
      .Field("particle_0", &PartyScene_Bubble::particle_0)
      .Field("particle_1", &PartyScene_Bubble::particle_1)
      .Field("particle_2", &PartyScene_Bubble::particle_2);
  types.Add<PartyScene_ScrollBg>("PartyScene_ScrollBg")
      .Field("objects", &PartyScene_ScrollBg::objects)
      .Field("resetPositionX", &PartyScene_ScrollBg::resetPositionX)
      .Field("distanceY", &PartyScene_ScrollBg::distanceY)
      .Field("isMove", &PartyScene_ScrollBg::isMove);
  types.Add<PartyScene_ScrollObject>("PartyScene_ScrollObject")
      .Field("objects", &PartyScene_ScrollObject::objects)
      .Field("stageEndCollider", &PartyScene_ScrollObject::stageEndCollider)
      .Field("resetPositionX", &PartyScene_ScrollObject::resetPositionX)
      .Field("distanceY", &PartyScene_ScrollObject::distanceY)
      .Field("isStatue", &PartyScene_ScrollObject::isStatue)
      .Field("isEnd", &PartyScene_ScrollObject::isEnd)
      .Field("isMove", &PartyScene_ScrollObject::isMove);
}

}  // namespace Game::Quilvara::Scripts::Party
