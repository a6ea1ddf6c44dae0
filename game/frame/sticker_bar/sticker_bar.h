// StickerBar: one bar of the item panel, a carousel of two rows (StickerSet)
// that take turns. Drags of stickers and of the bar's background collect in
// `_offset`; each frame both rows are placed by it (unless `_isAutoMove`, while
// the panel's peek moves them). When set 0 has scrolled past its threshold the
// rows exchange their stickers, so the row never ends. An optional finger
// guide hints a sticker while the bar is idle.
//
// The background is the touch target on the bar's own object; its handlers are
// added when the bar is enabled and removed when it is disabled. The panel
// reads `sets` and `rewardIdx` and calls EnableInput, SetCustomPosition and
// SetAuto. Main thread: frame updates, touch events, trigger contacts, tweens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/sticker_bar/sticker_check_touch_guide.h"
#include "game/frame/sticker_bar/sticker_set.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerBar : public engine::Component {
 public:
  using UserInput = Pavix::Module::Input::UserInput;

  // A turn of the drag sound needs a step longer than this.
  static constexpr float kDragSoundTurn = 0.1f;

  std::vector<engine::Ref<StickerSet>> sets;
  engine::Ref<StickerCheckTouchGuide> touchGuide;
  // Scene value; the length of one set (L) from the start on.
  float gap = 13.0f;
  bool isVertical = true;
  std::string dragSound;
  float startPos = 0.0f;
  // The attendance day (0 to 6) whose reward the bar carries; -1 none.
  int rewardIdx = -1;
  float _offset = 0.0f;
  engine::Ref<UserInput> _backUserInput;
  // 0 none, 1 a positive step, 2 a step of 0 or less.
  int _dragPreDirection = 0;
  int _dragDirection = 0;
  bool _isAutoMove = false;
  int _firstIdx = 0;
  engine::Vector3 _pressOrginal{};
  engine::Vector3 _positionBefore{};
  engine::Vector3 _originalLocalPosition{};

  void Awake() override;
  // The start hook: the layout.
  void Start() override;
  // Each frame: every set placed by the offset, unless _isAutoMove.
  void Update() override;
  // The finger guide plays (true) or pauses (false).
  virtual void SetMoving(bool isMoving);
  void OnEnable() override;
  void OnDisable() override;

  // The sets placed and wired, input off, then SetMoving(true).
  void Layout();
  void OnDrag(float deltaY);
  void OnResetDelta();
  void SwapSets();
  void EnableInput(bool enable);
  // The layout starting from sticker `firstIdx`.
  void SetCustomPosition(int firstIdx);
  void SetAuto(bool isAutoMove);
  void PlayTouchGuide(bool isPlay);

  // The background touch area's handlers.
  void OnBackPress(UserInput* input);
  void OnBackRelease(UserInput* input);
  void OnBackDrag(UserInput* input);

 private:
  // Where set i stands in the layout.
  engine::Vector3 SetPosition(int i) const;
  void PlayDragSound(float deltaY);
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
