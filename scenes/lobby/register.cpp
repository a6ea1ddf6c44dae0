/*
 * Puts the lobby's component classes into the engine's type registry, pairing strings with C++
 * members so that fields and handlers can be reached by name. One guarded function does all of it:
 * the decoration shop's types go in first through their own registration, then the content button
 * and the attendence popup with its item, and the scene director last.
 */
#include "scenes/lobby/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/tween/scene_fields.h"
#include "game/frame/game_scene.h"
#include "scenes/lobby/lobby_content_button.h"
#include "scenes/lobby/lobby_scene.h"
#include "scenes/lobby/lobby_scene_attendence_popup.h"
#include "scenes/lobby/lobby_scene_attendence_popup_item.h"
#include "scenes/lobby/register_decoration.h"

namespace Game::Quilvara::Scripts::Lobby {

void RegisterLobbyTypes(engine::TypeRegistry& types) {
  // LobbyScene stands for the whole group because it is the last type added: finding it means an
  // earlier call got through every step below. A type added after it would break that reading.
  if (types.Find(typeid(LobbyScene))) return;
  // The shop's registration has a guard of its own, so it may already have run separately before
  // the lobby's.
  Reward::RegisterDecorationTypes(types);
  // The string and the member pointer are separate arguments: a member renamed in C++ keeps its
  // entry as long as the string stays, while a changed string no longer answers to the old name.
  types.Add<LobbyContentButton>("LobbyContentButton")
      .Field("sceneName", &LobbyContentButton::sceneName)
      .Field("open", &LobbyContentButton::open)
      .Field("tag", &LobbyContentButton::tag)
      .Field("text", &LobbyContentButton::text)
      .Field("_textHeart", &LobbyContentButton::_textHeart)
      .Field("objHeart", &LobbyContentButton::objHeart)
      .Field("prefabHeartEffect", &LobbyContentButton::prefabHeartEffect)
      .Field("prefabHeart", &LobbyContentButton::prefabHeart)
      .Method("OnRelease", &LobbyContentButton::OnRelease);
  types.Add<LobbyScene_AttendencePopup_Item>("LobbyScene_AttendencePopup_Item")
      .Field("getItem", &LobbyScene_AttendencePopup_Item::getItem)
      .Field("outline", &LobbyScene_AttendencePopup_Item::outline)
      .Field("dim", &LobbyScene_AttendencePopup_Item::dim)
      .Field("check", &LobbyScene_AttendencePopup_Item::check);
  types.Add<LobbyScene_AttendencePopup>("LobbyScene_AttendencePopup")
      .Field("atlas", &LobbyScene_AttendencePopup::atlas)
      .Field("particleList", &LobbyScene_AttendencePopup::particleList)
      .Method("OnPressClose", &LobbyScene_AttendencePopup::OnPressClose)
      .Method("OnReleaseClose", &LobbyScene_AttendencePopup::OnReleaseClose);
  // GameScene is declared as the base, and the list below names members through LobbyScene itself.
  // Spelling is part of the lookup: screenBouncCurve, TestAttencdence and OnPressTuffaloot have to
  // be asked for exactly so.
  types.Add<LobbyScene>("LobbyScene")
      .Base<Tavoli::Quilvara::Scripts::Common::GameScene>()
      .Field("albumButton", &LobbyScene::albumButton)
      .Field("cameraButton", &LobbyScene::cameraButton)
      .Field("attendenceButton", &LobbyScene::attendenceButton)
      .Field("leftBox", &LobbyScene::leftBox)
      .Field("rightBox", &LobbyScene::rightBox)
      .Field("takePicture", &LobbyScene::takePicture)
      .Field("particleList", &LobbyScene::particleList)
      .Field("characterRoot", &LobbyScene::characterRoot)
      .Field("tutorial", &LobbyScene::tutorial)
      .Field("scoreBoard", &LobbyScene::scoreBoard)
      .Field("attendencePopup", &LobbyScene::attendencePopup)
      .Field("deco", &LobbyScene::deco)
      .Field("characterParticle", &LobbyScene::characterParticle)
      .Field("contentButtons", &LobbyScene::contentButtons)
      .Field("screenBouncCurve", &LobbyScene::screenBouncCurve)
      .Field("backgroundWidth", &LobbyScene::backgroundWidth)
      .Field("tuffalooParticle", &LobbyScene::tuffalooParticle)
      .Field("tuffalooPos", &LobbyScene::tuffalooPos)
      .Field("screenBounceRatio", &LobbyScene::screenBounceRatio)
      .Field("screenBounceSpeed", &LobbyScene::screenBounceSpeed)
      .Method("OnPressGameRoot", &LobbyScene::OnPressGameRoot)
      .Method("OnReleaseGameRoot", &LobbyScene::OnReleaseGameRoot)
      .Method("PlayScreenBounce", &LobbyScene::PlayScreenBounce)
      .Method("TestAddCoin", &LobbyScene::TestAddCoin)
      .Method("TestResetData", &LobbyScene::TestResetData)
      .Method("TestAttencdence", &LobbyScene::TestAttencdence)
      .Method("OnPressCharacter", &LobbyScene::OnPressCharacter)
      .Method("OnPressTuffaloot", &LobbyScene::OnPressTuffaloot);
}

}  // namespace Game::Quilvara::Scripts::Lobby
