/*
 * Adapts the shared mini-game flow to the tea: it supplies one fixed row of settings and routes
 * the taking, parking and move order of the princess to PrincessHandOver, each time with the same
 * scene key.
 */
#include "game/event/afternoon_tea/afternoon_tea_scene.h"

#include "game/event/chain/princess_hand_over.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

namespace {

using Chain::PrincessHandOver;
constexpr PrincessHandOver::EScene kTea = PrincessHandOver::EScene::AfternoonTea;

}  // namespace

const AfternoonTeaScene::Row& AfternoonTeaScene::SceneRow() const {
  // Built on the first call and shared afterwards, so the returned reference stays valid for the
  // caller.
  static const Row row{.playTime = "Tea",
                       .aniPrefix = "game06_afternoontea/",
                       .music = "",
                       .backName = "Tea_Back",
                       .dressUpChain = false,
                       .switches = {StageSwitch::WhiteFadeWithAd, StageSwitch::WhiteFade}};
  return row;
}

AfternoonTeaScene::Character* AfternoonTeaScene::TakeOverPrincess() {
  return PrincessHandOver::TakePrincess(*this, kTea);
}

void AfternoonTeaScene::HandOverPrincess() { PrincessHandOver::HandOver(*this, kTea); }

bool AfternoonTeaScene::BaseMovesFirst() const { return PrincessHandOver::BaseMovesFirst(kTea); }

}  // namespace Game::Quilvara::Scripts::AfternoonTea
