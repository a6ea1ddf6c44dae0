/*
 * Supplies the opening's settings row and hooks two ways out of the scene: a move elsewhere
 * silences the stage first, and a finished last stage passes control to the dress-up chain.
 */
#include "game/event/party/party_opening_scene.h"

#include "game/event/chain/princess_hand_over.h"
#include "game/event/party/party_opening_scene_stage_0.h"

namespace Game::Quilvara::Scripts::Party {

const PartyOpeningScene::Row& PartyOpeningScene::SceneRow() const {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const Row row{.playTime = "Party",
                       .aniPrefix = "game07_party/",
                       .music = "bgm_party_intro",
                       .backName = "Party_Back",
                       .dressUpChain = false,
                       .switches = {}};
  return row;
}

void PartyOpeningScene::MoveScene(const std::string& sceneName, ScreenEffectType type) {
  // The cast passes over empty entries and other stage types.
  for (const auto& stage : stages)
    if (auto* opening = dynamic_cast<PartyOpeningScene_Stage_0*>(stage.Get())) opening->Stop();
  MiniGameScene::MoveScene(sceneName, type);
}

void PartyOpeningScene::AfterLastStage() { Chain::PrincessHandOver::EndOpening(*this); }

}  // namespace Game::Quilvara::Scripts::Party
