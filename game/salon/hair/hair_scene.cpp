/*
 * Fills in the hair salon's part of the shared scene pattern: one constant row of settings, and
 * three princess steps that go to PrincessHandOver with the Hair scene value.
 */
#include "game/salon/hair/hair_scene.h"

#include "game/event/chain/princess_hand_over.h"

namespace Game::Quilvara::Scripts::Hair {

namespace {

using Chain::PrincessHandOver;

}  // namespace

const HairScene::Row& HairScene::SceneRow() const {
  // A function-local static keeps the returned reference valid after the call and shared by all
  // callers.
  static const Row row{.playTime = "Hair",
                       .aniPrefix = "game01_hair/",
                       .music = "bgm_hair",
                       .backName = "Hair_Back",
                       .dressUpChain = true,
                       .switches = {}};
  return row;
}

HairScene::Character* HairScene::TakeOverPrincess() {
  return PrincessHandOver::TakePrincess(*this, PrincessHandOver::EScene::Hair);
}

void HairScene::HandOverPrincess() { PrincessHandOver::HandOver(*this, PrincessHandOver::EScene::Hair); }

void HairScene::RouteInChain() { PrincessHandOver::RouteAfterLastStage(*this, PrincessHandOver::EScene::Hair); }

}  // namespace Game::Quilvara::Scripts::Hair
