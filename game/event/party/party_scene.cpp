/*
 * Supplies the party's settings to the mini-game base and sends both the taking and the parking of
 * the princess through PrincessHandOver under the same scene key.
 */
#include "game/event/party/party_scene.h"

#include "game/event/chain/princess_hand_over.h"

namespace Game::Quilvara::Scripts::Party {

namespace {

using Chain::PrincessHandOver;

}  // namespace

const PartyScene::Row& PartyScene::SceneRow() const {
  // UISetter::FadeInWithWhite offers the interstitial at full white.
  static const Row row{.playTime = "Party",
                       .aniPrefix = "game07_party/",
                       .music = "",
                       .backName = "Party_Back",
                       .dressUpChain = false,
                       .switches = {StageSwitch::WhiteFade}};
  // The row is a function-local static, so the reference stays valid after the call returns.
  return row;
}

PartyScene::Character* PartyScene::TakeOverPrincess() {
  return PrincessHandOver::TakePrincess(*this, PrincessHandOver::EScene::Party);
}

void PartyScene::HandOverPrincess() { PrincessHandOver::HandOver(*this, PrincessHandOver::EScene::Party); }

}  // namespace Game::Quilvara::Scripts::Party
