// TempRewardScene: the lobby's decoration shop, a panel where hearts buy looks
// for the lobby itself: a background theme and a look for each of the seven
// content icons (eight categories of six variants, decoration_category.h).
//
// Stored state is GameData's (owned variants, the equipped one per category,
// the purchase count, hearts, the panel's tutorial 3); the panel keeps working
// copies (`heart`, `selected`, `prices`) built at its start and updated by every
// equip and purchase, and writes the store at each of them.
//
// Sequences (0.5 s each part): Closed -> open click -> the open button shrinks
// while `scalingTarget` (the lobby view) shrinks to 0.83, then the close button
// turns in and the category buttons grow one by one -> Open. A category choice
// hides that category's button, highlights its decorated object (material 1,
// the light pulsing), and raises the item bar (or refreshes it with the shrink
// effect when it is up). A tap on a free or owned box equips it; on a priced one
// it buys it when the stored hearts suffice (the hearts fly one by one, the
// store is written when the last lands) or refuses with a sound and a wobble.
// Close click -> the category buttons shrink, the close button turns out (the
// bar drops), the open button and the lobby view grow back -> Closed. Clicks on
// the two buttons while a sequence runs are ignored, and box taps that would
// buy are ignored while a payment is under way, so every price is paid from
// the count the last payment left.
//
// The lobby sets `openRewardAction` (the opening starts), `closeRewardStartAction`
// (the closing starts) and `closeRewardAction` (the open button is back; with
// whether anything was equipped) and reads `isAllBuyItem` (a purchase of this
// opening brought the purchase count to 40). Every tween and delayed call is
// bound to the panel or to what it moves. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/light_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_atlas.h"
#include "scenes/lobby/decoration_category.h"
#include "scenes/lobby/sticker_bar_base.h"
#include "scenes/lobby/temp_btn_reward.h"
#include "scenes/lobby/temp_heart_ui.h"

namespace Game::Quilvara::Reward {

class TempRewardScene : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr float kLightRest = 0.78f;
  static constexpr float kViewScale = 0.83f;
  static constexpr float kSequenceSeconds = 0.5f;
  static constexpr float kBarLift = 1.3f;
  static constexpr int kLobbyTutorial = 3;

  // Scene data.
  engine::Ref<engine::GameObject> scalingTarget;
  engine::Ref<TempHeartUI> _tempHeartUI;
  engine::Ref<StickerBarBase> _stickerBarBase;
  engine::Ref<TempBtnReward> _tempBtnOpen;
  engine::Ref<TempBtnReward> _tempBtnClose;
  engine::Ref<engine::Transform> pivotBtnClose;
  std::vector<engine::Ref<engine::Transform>> icons;  // category buttons; children carry their touch targets
  std::vector<engine::Ref<engine::GameObject>> items;  // decorated objects; [0] the background preview
  // 1 purchase sparkle, 2 background change, 3 icon change, 5..10 theme 0..5 ambience.
  std::vector<engine::Ref<engine::GameObject>> particles;
  std::vector<std::shared_ptr<engine::Material>> materials;  // 0 normal, 1 highlighted
  engine::Ref<engine::Light2D> light;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  engine::Ref<engine::GameObject> changeBack;  // the full background
  engine::Ref<engine::GameObject> backMask;    // sweeps over the background on a theme change

  // Working state.
  int heart = 0;
  std::vector<int> selected = std::vector<int>(kCategoryCount, 0);
  std::vector<int> prices = std::vector<int>(kCategoryCount * kVariantCount, 0);
  bool isActionDoing = false;
  bool isStickerBarOpen = false;
  bool isAllBuyItem = false;

  // The lobby's hooks.
  Action openRewardAction;
  Action closeRewardStartAction;
  std::function<void(bool)> closeRewardAction;

  void Start() override;

  // ---- Used by the lobby ----
  engine::GameObject* GetBtnOpen() const;
  void EnableButton(bool enable);
  // heart = value and the counter shows it (the lobby's development hook).
  void AddHeart(int value);
  void SelectCategory(int category);
  bool IsOpen() const { return _isOpenReward; }
  int CategoryIndex() const { return _categoryIndex; }
  bool IsPaying() const { return _paying; }

  // ---- Inside the panel ----
  void OpenReward();
  void CloseReward();
  // The price of `variant` of the current category (0 when free or owned).
  int GetPrice(int variant) const;
  void SelectItem(int variant);
  void TryBuy(int variant, StickerBase* box);
  void Buy(int variant, StickerBase* box);
  void ChangeItem();
  void SetAllItem();
  void SetBack(bool isChangeBack);
  void ShowTutorial(int step);
  void ShowIcons(bool show);
  void ShowBtnOpen();
  void HideBtnOpen(Action callback);
  void ShowBtnClose();
  void HideBtnClose(Action callback);
  void ShowStickerBar();
  void SetIconsMoveY();

 private:
  // ---- temp_reward_scene_items.cpp ----
  void BuyDone(int category, int variant, engine::Ref<StickerBase> box);
  void ChangeItemOf(int category);
  void SetBackPieces(engine::GameObject* target, int variant);
  void SetItemMaterials(int chosen);
  void SpawnEffect(size_t index, engine::Transform* parent, engine::Vector3 at, float lifetime);

  // ---- temp_reward_scene.cpp ----
  void EnableIconInputs(bool enable, int except = -1);
  void HideTutorial();
  void PulseLight();
  void RestLight();
  void ScaleView(float scale);
  engine::Vector2 HalfSize() const;

  int _categoryIndex = 0;
  bool _isEquipItem = false;
  bool _isOpenReward = false;
  bool _paying = false;
  engine::Ref<engine::GameObject> _rewardTutorial;
  engine::Ref<engine::GameObject> _rewardTutorialHand;
  engine::Ref<engine::GameObject> _fullParticle;
};

}  // namespace Game::Quilvara::Reward
