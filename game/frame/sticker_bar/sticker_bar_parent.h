// StickerBarParent: the item panel of a dressing stage. It slides in from the
// right with its category buttons (`items`, each with the children "On" and
// "RewardMark") and shows one bar (`stickerBar`) per category; a button press
// changes the bar. It refreshes the bars' bought state and prices, marks new
// attendance rewards, switches the panel's input for the stage's purchase, and
// starts the analytics session of each bar it shows. Each bar peeks (its rows
// move up and back) the first time it is shown, unless SetAuto(true).
//
// Stages set changeStartCallback (after SelecIdx changed, when the old bar is
// gone) and changeEndCallback (each time a bar is in), set IsHide false before
// SubShow, may replace an element of stickerBar before Show, and set a bar's
// rewardIdx. Show arms the buttons through TouchDragObject::InitObject each
// time, so every Show adds one more press handler; button 0 is marked and
// switched off by Show whatever SelecIdx is.
//
// The delayed SubShow of a category change waits on the persistent Util and
// does nothing once the panel is gone; tween callbacks end with their targets.
// The panel object carries a SpriteAdjustment, whose anchoring Show stops.
// Main thread: touch events and tween callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/game_data.h"
#include "game/frame/sticker_bar/sticker_bar.h"
#include "game/frame/touch_drag_object.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerBarParent : public engine::Component {
 public:
  // The panel's slide on local x, and the bar's shown place.
  static constexpr float kPanelSlide = 2.4f;
  static constexpr float kPanelSlideDuration = 0.5f;
  static constexpr float kBarShownX = -1.8f;
  static constexpr float kBarSlideDuration = 0.5f;
  // The peek: both rows up by this in world y and back, each way this long.
  static constexpr float kPeekRise = 1.9f;
  static constexpr float kPeekDuration = 0.7f;
  // Seconds between the old bar gone and the new one sliding in.
  static constexpr float kChangeDelay = 0.2f;

  std::vector<engine::Ref<TouchDragObject>> items;
  std::vector<engine::Ref<StickerBar>> stickerBar;
  std::function<void()> changeStartCallback;
  std::function<void()> changeEndCallback;
  int _selectIdx = 0;
  bool _isHide = false;
  std::vector<bool> _isAuto;
  std::string _barName;

  int SelecIdx() const { return _selectIdx; }
  void SetSelecIdx(int value) { _selectIdx = value; }
  bool IsHide() const { return _isHide; }
  void SetIsHide(bool value) { _isHide = value; }
  const std::string& BarName() const { return _barName; }
  // Takes the panel object's own name, whatever `value` is.
  void SetBarName(const std::string& value);

  // _isAuto, _barName and the scene prices of every sticker.
  void Start() override;

  void Show(std::function<void()> callback);
  void SubShow(std::function<void()> callback);
  void SubHide(std::function<void()> callback);
  void Hide(std::function<void()> callback);
  void OnItemPress(TouchDragObject* obj);
  void Change(TouchDragObject* obj);
  void EnableInput(bool enable);
  // Bought state and price tags of the selected bar; the index is not used.
  void SetProduct(int buyStickerIdx);
  void ShowRewardParticle(bool show);
  void SetAuto(bool isAuto);

  // The analytics session of a bar whose first sticker is of `kind`; empty for none.
  static std::string SessionName(GameData::EStickerType kind);

 private:
  StickerBar* Selected() const;
  engine::GameObject* ItemChild(int i, const char* name) const;
  // Every sticker of both rows of `bar`.
  static std::vector<StickerBase*> StickersOf(const StickerBar& bar);
  // The end of SubShow's slide: the peek (once per bar), then input and callbacks.
  void Peek(std::function<void()> callback);
  void ShownEnd(const std::function<void()>& callback);
  // Every button's input on except the selected one's (unchanged), or all off.
  void EnableItems(bool enable);
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
