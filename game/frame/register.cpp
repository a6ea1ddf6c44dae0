#include "game/frame/register.h"

#include "engine/core/engine.h"
#include "game/frame/brush_demo.h"
#include "game/frame/game_data.h"
#include "game/frame/painting.h"
#include "game/frame/scratch.h"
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
  {
    auto scratch = types.Add<Scratch>("Scratch");
    AddSketchLayerFields(scratch);
    scratch.Field("isScratch", &Scratch::isScratch)
        .Field("fadeInSuccessImgList", &Scratch::fadeInSuccessImgList)
        .Field("fadeOutSuccessImgList", &Scratch::fadeOutSuccessImgList)
        .Method("AllDraw", &Scratch::AllDraw)
        .Method("SketchClear", &Scratch::SketchClear)
        .Method("SketchFade", &Scratch::SketchFade);
    auto painting = types.Add<Painting>("Painting");
    AddSketchLayerFields(painting);
    painting.Field("isMask", &Painting::isMask)
        .Field("onPaintCompleteStart", &Painting::onPaintCompleteStart)
        .Field("fadeSuccessImgList", &Painting::fadeSuccessImgList)
        .Field("brushColor", &Painting::brushColor)
        .Method("ResetSketch", &Painting::ResetSketch)
        .Method("SketchClear", &Painting::SketchClear);
    types.Add<BrushDemo>("BrushDemo")
        .Field("scratch", &BrushDemo::scratch)
        .Field("painting", &BrushDemo::painting)
        .Field("tool", &BrushDemo::tool)
        .Method("ArmScratch", &BrushDemo::ArmScratch)
        .Method("ArmPaint", &BrushDemo::ArmPaint)
        .Method("Release", &BrushDemo::Release);
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common
