// StickerSetBase: one row of the decoration shop's item bar.
//
// Init places the row at its rest position and its boxes (`stickers`, parented to
// the row) in slots `gap` apart: local (gap x j, 0, 0) Horizontal or (0, -gap x j, 0)
// Vertical; box j gets index j, the bar's click action and the row's press and
// release handlers. A press snaps every box of the bar back to its slot (the
// bar's press action). The row never scrolls. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "scenes/lobby/sticker_base.h"

namespace Game::Quilvara::Reward {

class StickerSetBase : public engine::Component {
 public:
  int index = 0;
  std::vector<engine::Ref<StickerBase>> stickers;
  float gap = 1.3f;
  float xMin = -17.0f;

  void SetIndex(int i) { index = i; }
  void SetDirection(StickerBarDirection direction) { _direction = direction; }
  void SetActionOnPress(StickerBase::BoxAction action) { _actionOnPress = std::move(action); }
  const std::vector<engine::Ref<StickerBase>>& GetStickers() const { return stickers; }

  void Init(engine::Vector3 localPosition, StickerBase::ClickAction onClick);
  void Refresh(int category, const std::vector<int>& prices, const std::vector<int>& selected, bool useEffect);
  void SetSelected(int variant);
  // Every box back in its slot and the row at its rest position.
  void SetStickersPosition();
  // The refusal wobble of the box at `boxIndex`.
  void ShowInable(int boxIndex);

 private:
  engine::Vector3 _localPositionOrg{};
  engine::Ref<StickerBase> _stickerSelect;  // the box pressed last
  StickerBase::BoxAction _actionOnPress;
  StickerBarDirection _direction = StickerBarDirection::Vertical;
};

}  // namespace Game::Quilvara::Reward
