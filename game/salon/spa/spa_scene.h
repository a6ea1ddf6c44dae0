// SpaScene: the spa ("10.QV_Spa"). It owns two stages and plays one per visit:
// visit n (counted from 0 in the stored integer "qv_spa_enter") plays
// stages[n mod 2], index 0 the skin care (SpaScene_Stage_SkinCare), index 1 the
// hair care (SpaScene_Stage_HairCare). The count grows by one, saved at once,
// for every visit started; the stage's end always leads to the lobby.
//
// It follows the mini-game pattern with the spa row (play time "Spa", animations
// "game05_spa/", music "bgm_spa", back "Spa_Back"). Neither stage shows the
// shared princess (each has a skeleton of its own), so nothing is taken over;
// when the scene is left after a stage marked her changed
// (GameData::isCharacterChange), the parked princess loses her makeup (after
// skin care) or gets the race's default hair back (after hair care), before the
// base move. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/salon/common/mini_game_scene.h"

namespace Game::Quilvara::Scripts::Spa {

class SpaScene : public MiniGame::MiniGameScene {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture2D>;
  static constexpr int kNeutralLiner = 8;  // index of the neutral liner template

  // Templates by race value (white 0, asian 1, black 2); the liner list also
  // holds the neutral liner at index 8.
  std::vector<TexturePtr> linerTextures;
  std::vector<TexturePtr> browTextures;
  std::vector<TexturePtr> cheekTextures;
  std::vector<TexturePtr> lipstickBaseTextures;
  std::string key_spa_enter = "qv_spa_enter";
  engine::Ref<GameStage> spaStage;  // the stage of this visit
  int _enterCnt = 0;                // the visit count read at the start

  const Row& SceneRow() const override;
  // Chooses the visit's stage before the pattern's scene start runs it.
  void Awake() override;

  // The stage a stored count plays (a negative count counts as its remainder).
  static int StageForCount(int count);
  // The shared princess's reset after each stage (the scene's MoveScene runs
  // them when she was changed); public for the tests.
  void ResetMakeup(Character* princess) const;
  static void ResetHair(Character* princess);

 protected:
  void HandOverPrincess() override;

 private:
  TexturePtr Template(const std::vector<TexturePtr>& list, int index, const char* what) const;
};

}  // namespace Game::Quilvara::Scripts::Spa
