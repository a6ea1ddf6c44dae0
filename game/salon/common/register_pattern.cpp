/*
 * Binds names to two press and release handlers of the scene base and to the shared fields of the
 * stage base, and links each type to its base in the game frame.
 */
#include "game/salon/common/register_pattern.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/salon/common/mini_game_scene.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::MiniGame {

void RegisterPatternTypes(engine::TypeRegistry& types) {
  // MiniGameScene stands for both types: once it is found, MiniGameStage counts as registered too,
  // so the two have to be added together.
  if (types.Find(typeid(MiniGameScene))) return;
  types.Add<MiniGameScene>("MiniGameScene")
      .Base<Tavoli::Quilvara::Scripts::Common::GameScene>()
      .Method("TouchDragOnPress", &MiniGameScene::TouchDragOnPress)
      .Method("TouchDragOnRelease", &MiniGameScene::TouchDragOnRelease);
  types.Add<MiniGameStage>("MiniGameStage")
      .Base<Tavoli::Quilvara::Scripts::Common::GameStage>()
      .Field("atlas", &MiniGameStage::atlas)
      .Field("particleList", &MiniGameStage::particleList)
      .Field("character", &MiniGameStage::character)
      .Field("checkBox", &MiniGameStage::checkBox)
      .Field("tuffaloo", &MiniGameStage::tuffaloo)
      .Field("tuffalooPopup", &MiniGameStage::tuffalooPopup)
      .Field("heartEffect", &MiniGameStage::heartEffect);
}

}  // namespace Game::Quilvara::Scripts::MiniGame
