/*
 * Answers for the dressing room with one fixed settings row and passes the princess's take-over,
 * hand-over and routing straight to PrincessHandOver, each call marked with the same
 * EScene::Dress.
 */
#include "game/event/dress/dress_scene.h"

#include "game/event/chain/princess_hand_over.h"

namespace Game::Quilvara::Scripts::Dress {

namespace {

using Chain::PrincessHandOver;

}  // namespace

const DressScene::Row& DressScene::SceneRow() const {
  // Built on the first call and kept from then on, so the returned reference stays valid for
  // callers.
  static const Row row{.playTime = "Dress",
                       .aniPrefix = "game03_dress/",
                       .music = "bgm_dress",
                       .backName = "Dress_Back",
                       .dressUpChain = true,
                       .switches = {StageSwitch::WhiteFade, StageSwitch::WhiteFadeWithAd}};
  return row;
}

DressScene::Character* DressScene::TakeOverPrincess() {
  return PrincessHandOver::TakePrincess(*this, PrincessHandOver::EScene::Dress);
}

void DressScene::HandOverPrincess() { PrincessHandOver::HandOver(*this, PrincessHandOver::EScene::Dress); }

void DressScene::RouteInChain() { PrincessHandOver::RouteAfterLastStage(*this, PrincessHandOver::EScene::Dress); }

}  // namespace Game::Quilvara::Scripts::Dress
