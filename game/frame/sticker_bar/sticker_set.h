// StickerSet: one row of stickers of a bar at a fixed spacing (`gap`). Vertical
// rows run downward from the set's origin; horizontal ones to the right, and
// with `startPosY` set their stickers drop in one after another (input off
// until the last has landed). SetOffset places the row at its base position
// moved by the bar's offset; set 0 also wraps the carousel by one set length
// through the bar's callbacks (`_actionOnDrag`, `_actionSwap`), wired by the
// bar at its start. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/sticker_bar/sticker_base.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerSet : public engine::Component {
 public:
  // Distance below (vertical) or beyond (horizontal) which set 0 wraps, in gaps
  // of a horizontal row or world units of a vertical one.
  static constexpr float kWrapMargin = 2.5f;
  // Drop-in of a horizontal row: seconds a sticker, and the delay between two.
  static constexpr float kDropDuration = 0.4f;
  static constexpr float kDropStagger = 0.1f;

  int index = 0;
  std::vector<engine::Ref<StickerBase>> stickers;
  float gap = 1.3f;
  float startPosY = 0.0f;
  std::function<void(bool)> _actionAutoMove;
  std::function<void(float)> _actionOnDrag;
  std::function<void()> _actionResetDelta;
  std::function<void()> _actionSwap;
  engine::Vector3 _localPositionOrg{};
  float deltaNow = 0.0f;
  bool _isVertical = false;
  int _tempCount = 0;

  // Places the row and its stickers, wires their press and release, applies
  // the drop-in start and the scene prices.
  void Init(engine::Vector3 localPosition, bool vertical);
  void SetOnDragListener(std::function<void(float)> onDrag);
  void OnDrag(float delta);
  // _actionAutoMove(false), then _actionResetDelta().
  void PressInvoke(StickerBase* sticker);
  // _actionAutoMove(true).
  void ReleaseInvoke();
  // Base position and local position.
  void SetCustomPosition(engine::Vector3 localPosition);
  // Every sticker a child of the set, in its slot.
  virtual void SetStickersPosition();
  // Re-based on where the set stands; deltaNow 0; stickers back in their slots.
  void ResetDelta();
  // Placed at the base moved by `delta`; set 0 then checks the wrap.
  virtual void SetOffset(float delta);
  // Exchanges sticker i with the other set's sticker i.
  void Swap(StickerSet* set);
  void EnableUserInput(bool enable);
  void SetResetDelta(std::function<void()> action);
  void OnStickerSelected(std::function<void(bool)> action);
  void SetActionSwap(std::function<void()> action);

  // One set length: gap x the number of stickers.
  float Length() const;

 private:
  // The end of sticker i's drop-in.
  void OnDropped();

  bool _warnedLength = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
