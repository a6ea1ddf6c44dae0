/*
 * Enters the decoration shop's components in the type registry, from the single sticker box up to
 * the panel that holds the shop together. What is entered is the wiring and tuning of each
 * component; running state such as a box's _index and _userInput stays out, because SetIndex and
 * Awake fill it.
 */
#include "scenes/lobby/register_decoration.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "scenes/lobby/heart_spending.h"
#include "scenes/lobby/sticker_bar_base.h"
#include "scenes/lobby/sticker_base.h"
#include "scenes/lobby/sticker_set_base.h"
#include "scenes/lobby/temp_btn_reward.h"
#include "scenes/lobby/temp_heart_ui.h"
#include "scenes/lobby/temp_reward_scene.h"

namespace Game::Quilvara::Reward {

void RegisterDecorationTypes(engine::TypeRegistry& types) {
  // TempRewardScene is added last, so its presence proves that the whole list has been entered;
  // keep it at the end when adding types.
  if (types.Find(typeid(TempRewardScene))) return;
  // No fields or methods are listed, so the entry makes the type known by name and nothing more.
  types.Add<HeartSpending>("HeartSpending");
  types.Add<TempBtnReward>("TempBtnReward").Field("fRateBiggerClick", &TempBtnReward::fRateBiggerClick);
  types.Add<TempHeartUI>("TempHeartUI")
      .Field("_tempRewardScene", &TempHeartUI::_tempRewardScene)
      .Field("_textHeart", &TempHeartUI::_textHeart)
      .Field("objHeart", &TempHeartUI::objHeart)
      .Field("prefabSparkle", &TempHeartUI::prefabSparkle)
      .Field("prefabHeart", &TempHeartUI::prefabHeart);
  // The frame's sticker item holds the simple name.
  types.Add<StickerBase>("Game.Quilvara.Reward.StickerBase")
      .Field("_spriteBack", &StickerBase::_spriteBack)
      .Field("atlas", &StickerBase::atlas)
      .Field("_priceTag", &StickerBase::_priceTag)
      .Field("_spriteItem", &StickerBase::_spriteItem)
      .Field("_textPrice", &StickerBase::_textPrice)
      .Field("prefabPressEffect", &StickerBase::prefabPressEffect);
  types.Add<StickerSetBase>("StickerSetBase")
      .Field("stickers", &StickerSetBase::stickers)
      .Field("gap", &StickerSetBase::gap)
      .Field("xMin", &StickerSetBase::xMin);
  // StickerBarBase::Init reads gap and direction once, when it lays out the rows, so values set
  // through these entries must be in place before Start or the first Refresh. Otherwise the
  // defaults of the class, 10.4 and Vertical, decide the layout.
  types.Add<StickerBarBase>("StickerBarBase")
      .Field("_tempRewardScene", &StickerBarBase::_tempRewardScene)
      .Field("sets", &StickerBarBase::sets)
      .Field("gap", &StickerBarBase::gap)
      .Field("direction", &StickerBarBase::direction);
  // The panel refers to the bar through _stickerBarBase and the bar refers back through
  // _tempRewardScene, so neither type can be registered after everything it points to.
  types.Add<TempRewardScene>("TempRewardScene")
      .Field("scalingTarget", &TempRewardScene::scalingTarget)
      .Field("_tempHeartUI", &TempRewardScene::_tempHeartUI)
      .Field("_stickerBarBase", &TempRewardScene::_stickerBarBase)
      .Field("_tempBtnOpen", &TempRewardScene::_tempBtnOpen)
      .Field("_tempBtnClose", &TempRewardScene::_tempBtnClose)
      .Field("pivotBtnClose", &TempRewardScene::pivotBtnClose)
      .Field("icons", &TempRewardScene::icons)
      .Field("items", &TempRewardScene::items)
      .Field("particles", &TempRewardScene::particles)
      .Field("materials", &TempRewardScene::materials)
      .Field("light", &TempRewardScene::light)
      .Field("atlas", &TempRewardScene::atlas)
      .Field("changeBack", &TempRewardScene::changeBack)
      .Field("backMask", &TempRewardScene::backMask)
      .Method("SelectCategory", &TempRewardScene::SelectCategory)
      .Method("OpenReward", &TempRewardScene::OpenReward)
      .Method("CloseReward", &TempRewardScene::CloseReward);
}

}  // namespace Game::Quilvara::Reward
