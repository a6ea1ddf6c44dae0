#include "game/frame/register.h"

#include "engine/core/engine.h"
#include "game/frame/game_data.h"
#include "game/frame/tween_demo.h"
#include "game/frame/util.h"

namespace Tavoli::Quilvara::Scripts::Common {

void RegisterFrameTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  if (types.Find(typeid(GameData))) return;
  types.Add<GameData>("GameData")
      .Field("selectRace", &GameData::selectRace)
      .Field("friendRace", &GameData::friendRace)
      .Field("aniPrefix", &GameData::aniPrefix)
      .Field("moveSceneFrom", &GameData::moveSceneFrom)
      .Field("preScene", &GameData::preScene);
  types.Add<Util>("Util");
  types.Add<TweenDemo>("TweenDemo")
      .Field("cards", &TweenDemo::cards)
      .Field("curveTarget", &TweenDemo::curveTarget)
      .Method("Play", &TweenDemo::Play);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
