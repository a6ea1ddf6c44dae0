/*
 * Supplies the makeup salon's fixed settings and prepares its face stage early; taking over,
 * handing over and routing the princess all go to PrincessHandOver under the Makeup entry.
 */
#include "game/salon/makeup/makeup_scene.h"

#include "engine/core/game_object.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/salon/makeup/makeup_scene_stage_1.h"

namespace Game::Quilvara::Scripts::Makeup {

namespace {

using Chain::PrincessHandOver;

}  // namespace

const MakeupScene::Row& MakeupScene::SceneRow() const {
  // Static because the caller gets a reference, which must outlive the call.
  static const Row row{.playTime = "Make_up",
                       .aniPrefix = "game02_makeup/",
                       .music = "bgm_makeup",
                       .backName = "Make_up_Back",
                       .dressUpChain = true,
                       .switches = {StageSwitch::AtOnce}};
  return row;
}

MakeupScene::Character* MakeupScene::TakeOverPrincess() {
  return PrincessHandOver::TakePrincess(*this, PrincessHandOver::EScene::Makeup);
}

void MakeupScene::HandOverPrincess() { PrincessHandOver::HandOver(*this, PrincessHandOver::EScene::Makeup); }

void MakeupScene::BeforeStageInit(int stage) {
  // Only stage 0's call goes on: it walks the whole stage list, so later calls do not repeat
  // ScratchInit.
  if (stage != 0) return;
  for (const auto& s : stages) {
    // The cast gives null for other stage types, which are skipped.
    if (auto* face = dynamic_cast<MakeupScene_Stage_1*>(s.Get())) face->ScratchInit();
  }
}

void MakeupScene::RouteInChain() {
  PrincessHandOver::RouteAfterLastStage(*this, PrincessHandOver::EScene::Makeup);
}

}  // namespace Game::Quilvara::Scripts::Makeup
