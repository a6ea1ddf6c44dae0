/*
 * Lays out a row of boxes once, then passes later calls on to them, skipping null entries.
 * SetDirection has to come before Init, which reads _direction to place the slots, while
 * SetActionOnPress may also come later because the press handler looks the action up when it
 * fires. Init also keeps the rest position that SetStickersPosition returns the row to.
 */
#include "scenes/lobby/sticker_set_base.h"

#include "engine/core/bind_to.h"

namespace Game::Quilvara::Reward {

void StickerSetBase::Init(engine::Vector3 localPosition, StickerBase::ClickAction onClick) {
  _localPositionOrg = localPosition;
  transform()->SetLocalPosition(localPosition);
  for (size_t j = 0; j < stickers.size(); ++j) {
    StickerBase* box = stickers[j].Get();
    if (!box) continue;
    // A null entry keeps its place: with a gap of 1.3, box 2 sits at 2.6 even if entry 1 is null,
    // and its index stays 2.
    const float offset = gap * static_cast<float>(j);
    const engine::Vector3 slot = _direction == StickerBarDirection::Horizontal ? engine::Vector3{offset, 0, 0}
                                                                               : engine::Vector3{0, -offset, 0};
    box->transform()->SetParent(transform(), false);
    box->SetOriginalLocalPosition(slot);
    box->SetStickerPosition();
    box->SetIndex(static_cast<int>(j));
    box->SetDirection(_direction);
    box->SetCallbackClick(onClick);
    box->SetActionOnPress(engine::BindTo(this, [this](StickerBase* pressed) {
      _stickerSelect = engine::Ref<StickerBase>(pressed);
      if (_actionOnPress) _actionOnPress(pressed);
    }));
    box->SetActionOnRelease({});
  }
}

void StickerSetBase::Refresh(int category, const std::vector<int>& prices, const std::vector<int>& selected,
                             bool useEffect) {
  for (const engine::Ref<StickerBase>& ref : stickers)
    if (StickerBase* box = ref.Get()) box->Refresh(category, prices, selected, useEffect);
}

void StickerSetBase::SetSelected(int variant) {
  for (const engine::Ref<StickerBase>& ref : stickers)
    if (StickerBase* box = ref.Get()) box->CheckSelected(variant);
}

void StickerSetBase::SetStickersPosition() {
  transform()->SetLocalPosition(_localPositionOrg);
  for (const engine::Ref<StickerBase>& ref : stickers)
    if (StickerBase* box = ref.Get()) box->SetStickerPosition();
}

void StickerSetBase::ShowInable(int boxIndex) {
  // The negative test comes before the cast, which would turn -1 into a huge size_t.
  if (boxIndex < 0 || static_cast<size_t>(boxIndex) >= stickers.size()) return;
  if (StickerBase* box = stickers[boxIndex].Get()) box->ShowInable();
}

}  // namespace Game::Quilvara::Reward
