/*
 * Fills the engine's type registry with the game frame's components, tying text names to C++
 * types, fields and methods so that scene data can reach them. RegisterFrameTypes is the way in:
 * it leaves early when the set is already there, adds the core and brush types itself, then hands
 * the same registry to one helper per group. The quoted names are the contract with the data: a
 * renamed C++ member only needs its pointer changed here, while a changed string cuts off the data
 * that uses it.
 */
#include "game/frame/register.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/frame/base_scene.h"
#include "game/frame/brush_demo.h"
#include "game/frame/character/character.h"
#include "game/frame/character/princess_idle_demo.h"
#include "game/frame/check_box.h"
#include "game/frame/dev/register.h"
#include "game/frame/draw_bezier.h"
#include "game/frame/group_touch_guide.h"
#include "game/frame/guide_circle.h"
#include "game/frame/rotate_guide.h"
#include "game/frame/touch_drag_object.h"
#include "game/frame/ui_gauge.h"
#include "game/frame/widget_demo.h"
#include "game/frame/game_data.h"
#include "game/frame/game_scene.h"
#include "game/frame/game_stage.h"
#include "game/frame/painting.h"
#include "game/frame/photo/register_photo.h"
#include "game/frame/scratch.h"
#include "game/frame/sticker_bar/register.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/tween_demo.h"
#include "game/frame/masking/register.h"
#include "game/frame/util.h"
#include "game/frame/reward/register.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace {

// The touch guides and widgets.
void RegisterWidgetTypes(engine::TypeRegistry& types) {
  using Pavix::Module::HandsGuide::Scripts::HandsGuide;
  using Pavix::Module::Input::UserInput;
  // Base ties the entry to UserInput, so the chain lists just what TouchDragObject adds. The
  // compiler checks the member pointers but not the strings, so a mistyped key still builds.
  types.Add<TouchDragObject>("TouchDragObject")
      .Base<UserInput>()
      .Field("touchScale", &TouchDragObject::touchScale)
      .Field("particle", &TouchDragObject::particle)
      .Field("particleSoundKey", &TouchDragObject::particleSoundKey)
      .Field("pressSoundKey", &TouchDragObject::pressSoundKey)
      .Field("releaseSoundKey", &TouchDragObject::releaseSoundKey)
      .Field("combeckSoundKey", &TouchDragObject::combeckSoundKey);
  // Out is the one method bound on this entry; the rest is data. Another CheckBox call that scene
  // data should make by name needs its own Method line.
  types.Add<CheckBox>("CheckBox")
      .Field("checkBox", &CheckBox::checkBox)
      .Field("isTouchGuide", &CheckBox::isTouchGuide)
      .Field("audioClip_In", &CheckBox::audioClip_In)
      .Field("audioClip_Out", &CheckBox::audioClip_Out)
      .Field("audioClip_Press", &CheckBox::audioClip_Press)
      .Field("touchGuideParticle", &CheckBox::touchGuideParticle)
      .Field("Interval", &CheckBox::Interval)
      .Field("LineWidth", &CheckBox::LineWidth)
      .Method("Out", &CheckBox::Out);
  // Pause is bound here and again on RotateGuide below. Each binding belongs to its own type's
  // entry, so the equal names do not clash.
  types.Add<GroupTouchGuide>("GroupTouchGuide")
      .Field("interval", &GroupTouchGuide::interval)
      .Field("scale", &GroupTouchGuide::scale)
      .Field("touchObjects", &GroupTouchGuide::touchObjects)
      .Field("type", &GroupTouchGuide::type)
      .Method("Pause", &GroupTouchGuide::Pause)
      .Method("RemoveAllObject", &GroupTouchGuide::RemoveAllObject);
  types.Add<RotateGuide>("RotateGuide")
      .Field("obj", &RotateGuide::obj)
      .Field("interval", &RotateGuide::interval)
      .Method("Pause", &RotateGuide::Pause);
  // Start and stop are bound as a pair, so a guide started by name can be stopped the same way. As
  // with TouchDragObject, the base is named and its members are not repeated.
  types.Add<GuideCircle>("GuideCircle")
      .Base<HandsGuide>()
      .Field("radius", &GuideCircle::radius)
      .Field("rotateDuration", &GuideCircle::rotateDuration)
      .Field("rotateAngle", &GuideCircle::rotateAngle)
      .Field("circle", &GuideCircle::circle)
      .Field("pivot", &GuideCircle::pivot)
      .Field("trailRenderer", &GuideCircle::trailRenderer)
      .Field("particle", &GuideCircle::particle)
      .Field("audioClip", &GuideCircle::audioClip)
      .Method("StartHandGuide", &GuideCircle::StartHandGuide)
      .Method("StopHandGuide", &GuideCircle::StopHandGuide);
  types.Add<UIGauge>("UIGauge")
      .Field("rectTransform", &UIGauge::rectTransform)
      .Field("icon", &UIGauge::icon)
      .Field("vertical", &UIGauge::vertical);
  types.Add<DrawBezier>("DrawBezier")
      .Field("bezier", &DrawBezier::bezier)
      .Field("pathCount", &DrawBezier::pathCount)
      .Method("Init", &DrawBezier::Init)
      .Method("DrawLine", &DrawBezier::DrawLine);
  // An entry of fields alone: data can fill in the demo's objects and values, but no call by name
  // is bound on it here.
  types.Add<WidgetDemo>("WidgetDemo")
      .Field("soundData", &WidgetDemo::soundData)
      .Field("tool", &WidgetDemo::tool)
      .Field("hose", &WidgetDemo::hose)
      .Field("hoseEnd", &WidgetDemo::hoseEnd)
      .Field("linePos", &WidgetDemo::linePos)
      .Field("checkBox", &WidgetDemo::checkBox)
      .Field("groupGuide", &WidgetDemo::groupGuide)
      .Field("targets", &WidgetDemo::targets)
      .Field("rotateGuide", &WidgetDemo::rotateGuide)
      .Field("gaugeVertical", &WidgetDemo::gaugeVertical)
      .Field("gaugeHorizontal", &WidgetDemo::gaugeHorizontal)
      .Field("checkDelay", &WidgetDemo::checkDelay);
}

// The scene frame.
void RegisterSceneTypes(engine::TypeRegistry& types) {
  // Scene data passes one text: a move with the transition the frame picks.
  auto moveScene = [](GameScene& scene, const std::string& sceneName) {
    // MoveScene also wants a screen effect, which a call carrying one text cannot supply, so it is
    // fixed here. The lambda captures nothing and gets the scene as an argument, so it can be kept
    // after this function returns.
    scene.MoveScene(sceneName, GameScene::ScreenEffectType::None);
  };
  // Most methods are bound by member pointer, but MoveScene goes through the lambda above. Its
  // std::function type is written out to state the signature, the scene and then one text, which a
  // bare lambda does not offer to template deduction.
  types.Add<GameScene>("GameScene")
      .Field("backButton", &GameScene::backButton)
      .Field("skipButton", &GameScene::skipButton)
      .Field("soundSourceData", &GameScene::soundSourceData)
      .Field("atlas", &GameScene::atlas)
      .Field("sceneRoot", &GameScene::sceneRoot)
      .Field("stages", &GameScene::stages)
      .Field("currentStage", &GameScene::currentStage)
      .Field("speedButton", &GameScene::speedButton)
      .Field("spppdText", &GameScene::spppdText)
      .Method("OnBackButton", &GameScene::OnBackButton)
      .Method("OnSkipButton", &GameScene::OnSkipButton)
      .Method("OnSpeedButton", &GameScene::OnSpeedButton)
      .Method("MoveScene", std::function<void(GameScene&, const std::string&)>(moveScene));
  // GameScene, the base, is added just above, and this entry lists only the two methods BaseScene
  // brings.
  types.Add<BaseScene>("BaseScene")
      .Base<GameScene>()
      .Method("MoveLobby", &BaseScene::MoveLobby)
      .Method("StartStage", &BaseScene::StartStage);
}

}  // namespace

// Run this before loading scene data that names these types. The registry belongs to the engine
// passed in, so another engine needs its own call.
void RegisterFrameTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // GameData stands for the whole set: it is the first type added below, so finding it means an
  // earlier call has been here. Types must be added after this check, and GameData must not be
  // registered elsewhere beforehand, or everything below would be skipped.
  if (types.Find(typeid(GameData))) return;
  types.Add<GameData>("GameData")
      .Field("selectRace", &GameData::selectRace)
      .Field("friendRace", &GameData::friendRace)
      .Field("aniPrefix", &GameData::aniPrefix)
      .Field("moveSceneFrom", &GameData::moveSceneFrom)
      .Field("preScene", &GameData::preScene);
  // This is the frame's own Util from game/frame/util.h, not the album reader of the same name in
  // the photo folder. With no fields or methods listed, only the type and its name become known.
  types.Add<Util>("Util");
  Character::RegisterCharacterFields(types);
  Character::RegisterPrincessIdleDemo(types);
  types.Add<GameStage>("GameStage")
      .Field("stickerBar", &GameStage::stickerBar)
      .Field("heartPrefab", &GameStage::heartPrefab)
      .Field("heartText", &GameStage::heartText);
  types.Add<TweenDemo>("TweenDemo")
      .Field("cards", &TweenDemo::cards)
      .Field("curveTarget", &TweenDemo::curveTarget)
      .Method("Play", &TweenDemo::Play);
  {
    // The result of Add is kept in a variable because AddSketchLayerFields must receive it before
    // the type's own entries are chained on. Scratch and Painting both take their shared fields
    // from that one helper, so a change there reaches both.
    auto scratch = types.Add<Scratch>("Scratch");
    AddSketchLayerFields(scratch);
    scratch.Field("isScratch", &Scratch::isScratch)
        .Field("fadeInSuccessImgList", &Scratch::fadeInSuccessImgList)
        .Field("fadeOutSuccessImgList", &Scratch::fadeOutSuccessImgList)
        .Method("AllDraw", &Scratch::AllDraw)
        .Method("SketchClear", &Scratch::SketchClear)
        .Method("SketchFade", &Scratch::SketchFade);
    // SketchClear is bound on both brush types, each time to that type's own member, so the same
    // name in data runs the code of the component it is called on.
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
  // The widget and scene helpers have no repeat check of their own and rely on the one at the top,
  // so call them only from here.
  RegisterWidgetTypes(types);
  Alpha_Mask::Scripts::RegisterMaskingTypes(types);
  ::RegisterDevTypes(types);
  RegisterSceneTypes(types);
  StickerBar::RegisterStickerBarTypes(types);
  RegisterPhotoTypes(types);
  RegisterRewardTypes(types);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
