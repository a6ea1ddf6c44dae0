// AfternoonTeaOpeningScene: the tea content's message cut scene
// ("11.QV_AfternoonTea_OP"), one stage (AfternoonTeaOpeningScene_Stage_0). It
// follows the mini-game pattern with the tea's row (play time "Tea", animations
// "game06_afternoontea/", music "bgm_tea_01", back "Tea_Back"). At creation it
// picks the friend the princess is to meet (GameData::friendRace, one of the two
// other races); the end of its stage starts the dress-up chain
// (PrincessHandOver::EndOpening). Its princess is the cut scene's own skeleton,
// never the shared princess, so leaving hands nobody over; leaving stops the
// stage first, so a late animation end cannot start the chain behind a back to
// the lobby. Main thread only.
#pragma once

#include <string>

#include "game/frame/game_data.h"
#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaOpeningScene : public MiniGame::MiniGameScene {
 public:
  using ERaceType = Tavoli::Quilvara::Scripts::Common::GameData::ERaceType;

  const Row& SceneRow() const override;
  void MoveScene(const std::string& sceneName, ScreenEffectType type) override;

  // A race drawn uniformly from the three, again until it differs from `princess`.
  static ERaceType PickFriendRace(ERaceType princess);

 protected:
  // The opening shows no shared princess; at this point of its start it picks
  // the friend's race.
  Character* TakeOverPrincess() override;
  void AfterLastStage() override;
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea
