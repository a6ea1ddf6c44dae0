/*
 * Describes the sticker bar's components to a type registry, tying text names to C++ members. One
 * function adds them in turn: the tool base, the sticker base and the concrete sticker, then the
 * rows, the finger guide, the bar and the types around it. A derived type names its parent with
 * Base and lists its own members. The bar's running state, such as its scroll offset, gets no key.
 */
#include "game/frame/sticker_bar/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "game/frame/sticker_bar/hair_shape_sticker.h"
#include "game/frame/sticker_bar/sticker_bar.h"
#include "game/frame/sticker_bar/sticker_bar_cover.h"
#include "game/frame/sticker_bar/sticker_bar_demo.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/sticker_bar/sticker_base.h"
#include "game/frame/sticker_bar/sticker_check_touch_guide.h"
#include "game/frame/sticker_bar/sticker_set.h"
#include "game/frame/sticker_bar/sticker_stage_demo.h"
#include "game/frame/sticker_bar/tool_base.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

// The keys are plain strings: renaming a member in C++ leaves its key as it was, and a lookup by
// name has to use the key's exact spelling.
void RegisterStickerBarTypes(engine::TypeRegistry& types) {
  // The cast on MoveOut names the version without arguments; if the name is overloaded, a bare
  // member pointer would not tell Method which one to take. SetNontouch is registered at this
  // level, and on a Hair_Shape_Sticker it reaches an override with an empty body.
  types.Add<ToolBase>("ToolBase")
      .Field("actionHandOut", &ToolBase::actionHandOut)
      .Field("_userInput", &ToolBase::_userInput)
      .Field("_skeletonAnimation", &ToolBase::_skeletonAnimation)
      .Field("isFirst", &ToolBase::isFirst)
      .Field("templateParticle", &ToolBase::templateParticle)
      .Field("particleRates", &ToolBase::particleRates)
      .Field("particleSystems", &ToolBase::particleSystems)
      .Field("inner", &ToolBase::inner)
      .Field("innerTag", &ToolBase::innerTag)
      .Field("isChangingRotation", &ToolBase::isChangingRotation)
      .Field("angleUpper", &ToolBase::angleUpper)
      .Field("angleUnder", &ToolBase::angleUnder)
      .Field("pressScale", &ToolBase::pressScale)
      .Method("Init", &ToolBase::Init)
      .Method("Done", &ToolBase::Done)
      .Method("CopyParticle", &ToolBase::CopyParticle)
      .Method("SetParticleOn", &ToolBase::SetParticleOn)
      .Method("SetTailParticle", &ToolBase::SetTailParticle)
      .Method("SetActivate", &ToolBase::SetActivate)
      .Method("SetNontouch", &ToolBase::SetNontouch)
      .Method("MoveOut", static_cast<void (ToolBase::*)()>(&ToolBase::MoveOut));
  // `index`, `stickerType` and `price`, which the scene sets on a Hair_Shape_Sticker, are
  // registered at this level and come to it through Base.
  types.Add<StickerBase>("StickerBase")
      .Base<ToolBase>()
      .Field("index", &StickerBase::index)
      .Field("stickerType", &StickerBase::stickerType)
      .Field("product", &StickerBase::product)
      .Field("tagOn", &StickerBase::tagOn)
      .Field("tagOff", &StickerBase::tagOff)
      .Field("price", &StickerBase::price)
      .Field("priceText", &StickerBase::priceText)
      .Field("isBuy", &StickerBase::isBuy)
      .Field("isEnableBuy", &StickerBase::isEnableBuy)
      .Method("SetPrice", &StickerBase::SetPrice)
      .Method("SetProduct", &StickerBase::SetProduct);
  // The class lives under Game, outside this function's namespace, hence the full names. The press
  // point, the armed flag and the shadow reference have no key: OnPress and Start fill them.
  types.Add<Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker>("Hair_Shape_Sticker")
      .Base<StickerBase>()
      .Field("gameStage", &Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker::gameStage)
      .Field("fix", &Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker::fix)
      .Field("rewardItem", &Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker::rewardItem)
      .Field("rewardParticle", &Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker::rewardParticle);
  // Fields only: the row's callbacks are C++ functions that StickerBar::Layout sets in code.
  types.Add<StickerSet>("StickerSet")
      .Field("index", &StickerSet::index)
      .Field("stickers", &StickerSet::stickers)
      .Field("gap", &StickerSet::gap)
      .Field("startPosY", &StickerSet::startPosY);
  types.Add<StickerCheckTouchGuide>("StickerCheckTouchGuide")
      .Field("NontouchSound", &StickerCheckTouchGuide::NontouchSound)
      .Field("scale", &StickerCheckTouchGuide::scale)
      .Method("Play", &StickerCheckTouchGuide::Play)
      .Method("Pause", &StickerCheckTouchGuide::Pause);
  // A `gap` set through this key lasts until StickerBar::Layout replaces it with the first row's
  // length, while `startPos` stays in use for later placings. `sets` must hold two non-empty
  // references, or Layout logs an error and wires nothing.
  types.Add<StickerBar>("StickerBar")
      .Field("sets", &StickerBar::sets)
      .Field("touchGuide", &StickerBar::touchGuide)
      .Field("gap", &StickerBar::gap)
      .Field("isVertical", &StickerBar::isVertical)
      .Field("dragSound", &StickerBar::dragSound)
      .Field("startPos", &StickerBar::startPos)
      .Field("rewardIdx", &StickerBar::rewardIdx)
      .Method("EnableInput", &StickerBar::EnableInput)
      .Method("SetCustomPosition", &StickerBar::SetCustomPosition)
      .Method("SetAuto", &StickerBar::SetAuto)
      .Method("PlayTouchGuide", &StickerBar::PlayTouchGuide);
  types.Add<StickerBarParent>("StickerBarParent")
      .Field("items", &StickerBarParent::items)
      .Field("stickerBar", &StickerBarParent::stickerBar)
      .Field("_selectIdx", &StickerBarParent::_selectIdx)
      .Method("SetAuto", &StickerBarParent::SetAuto)
      .Method("EnableInput", &StickerBarParent::EnableInput)
      .Method("SetProduct", &StickerBarParent::SetProduct);
  // No fields or methods: the entry makes just the type itself known by name.
  types.Add<StickerBarCover>("StickerBarCover");
  // Being a GameStage lets this type stand in a sticker's `gameStage` reference.
  types.Add<StickerStageDemo>("StickerStageDemo")
      .Base<GameStage>()
      .Field("proxy", &StickerStageDemo::proxy)
      .Field("target", &StickerStageDemo::target)
      .Field("targetSlot", &StickerStageDemo::targetSlot)
      .Field("startHearts", &StickerStageDemo::startHearts)
      .Field("rewardDay", &StickerStageDemo::rewardDay);
  types.Add<StickerBarDemo>("StickerBarDemo")
      .Field("soundData", &StickerBarDemo::soundData)
      .Field("bars", &StickerBarDemo::bars)
      .Field("inputDelay", &StickerBarDemo::inputDelay);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
