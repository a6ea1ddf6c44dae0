// StickerBarBase: the decoration shop's item bar, two rows of six boxes that
// show the same six variants of the current category.
//
// At its start each row i gets the bar's direction, its click handler and a rest
// position: local (gap x i - 5.13, 0.26, 0) Horizontal, (0.065, -gap x i, 0)
// Vertical. Refresh first marks the equipped variant (SetSelected, after 0.3 s
// with the effect, else in the next tween update), then refreshes every box. A
// click on a box of a priced variant tries to buy it; on a free or owned one it
// marks and equips it. Main thread.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "scenes/lobby/sticker_set_base.h"

namespace Game::Quilvara::Reward {

class TempRewardScene;

class StickerBarBase : public engine::Component {
 public:
  using Direction = StickerBarDirection;

  engine::Ref<TempRewardScene> _tempRewardScene;
  std::vector<engine::Ref<StickerSetBase>> sets;
  float gap = 10.4f;
  Direction direction = Direction::Vertical;

  void Start() override;
  void Refresh(int category, const std::vector<int>& prices, const std::vector<int>& selected, bool useEffect);
  void SetSelected(int variant, bool isCenter);
  void OnClick(int index, StickerBase* box);
  // Every box's touch target on or off.
  void EnableInput(bool enable);

 private:
  void Init();
  void SnapAll();

  bool _initialized = false;
};

}  // namespace Game::Quilvara::Reward
