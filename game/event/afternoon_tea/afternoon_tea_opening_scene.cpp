/*
 * Fills in the hooks of the mini-game scene for the tea opening: a fixed row of settings, a random
 * friend race stored in GameData, and the hand-over to the dress-up chain after the last stage.
 * Leaving the scene passes through the stages before the base class moves on.
 */
#include "game/event/afternoon_tea/afternoon_tea_opening_scene.h"

#include "engine/core/random.h"
#include "game/event/afternoon_tea/afternoon_tea_opening_scene_stage_0.h"
#include "game/event/chain/princess_hand_over.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;

}  // namespace

const AfternoonTeaOpeningScene::Row& AfternoonTeaOpeningScene::SceneRow() const {
  // Static, so the returned reference stays valid after the call.
  static const Row row{.playTime = "Tea",
                       .aniPrefix = "game06_afternoontea/",
                       .music = "bgm_tea_01",
                       .backName = "Tea_Back",
                       .dressUpChain = false,
                       .switches = {}};
  return row;
}

AfternoonTeaOpeningScene::ERaceType AfternoonTeaOpeningScene::PickFriendRace(ERaceType princess) {
  // Starting from the princess's own race makes the loop draw at least once.
  ERaceType friendRace = princess;
  while (friendRace == princess) friendRace = static_cast<ERaceType>(engine::Random::Range(0, 3));
  return friendRace;
}

AfternoonTeaOpeningScene::Character* AfternoonTeaOpeningScene::TakeOverPrincess() {
  GameData& gd = *GameData::Instance();
  gd.friendRace = PickFriendRace(gd.selectRace);
  return nullptr;
}

void AfternoonTeaOpeningScene::MoveScene(const std::string& sceneName, ScreenEffectType type) {
  // Stages of another type are passed over by the cast.
  for (const auto& stage : stages)
    if (auto* opening = dynamic_cast<AfternoonTeaOpeningScene_Stage_0*>(stage.Get())) opening->Stop();
  MiniGameScene::MoveScene(sceneName, type);
}

void AfternoonTeaOpeningScene::AfterLastStage() { Chain::PrincessHandOver::EndOpening(*this); }

}  // namespace Game::Quilvara::Scripts::AfternoonTea
