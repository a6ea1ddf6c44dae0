/*
 * Supplies the nail salon's settings to the mini-game scene as one static row, built on the first
 * call and returned by reference.
 */
#include "game/salon/nail/nail_scene.h"

namespace Game::Quilvara::Scripts::Nail {

const NailScene::Row& NailScene::SceneRow() const {
  static const Row row{.playTime = "Nail",
                       .aniPrefix = "game04_nail/",
                       .music = "bgm_nail",
                       .backName = "Nail_Back",
                       .switches = {StageSwitch::AtOnce}};
  return row;
}

}  // namespace Game::Quilvara::Scripts::Nail
