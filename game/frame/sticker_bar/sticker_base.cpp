/*
 * Turns pointer drags on a sticker into vertical steps for its row while the sticker stays in its
 * slot. OnPress must come before OnDrag, since it stores the pointer position that the first step
 * is measured from. The slot is whatever SetLocalPosition stored last.
 */
#include "game/frame/sticker_bar/sticker_base.h"

#include <string>
#include <utility>

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

// The tool defaults are the member defaults of ToolBase.
StickerBase::StickerBase() = default;

void StickerBase::SetOnDragListener(std::function<void(float)> onDrag) { _actionOnDrag = std::move(onDrag); }
void StickerBase::SetActionOnPress(std::function<void(StickerBase*)> action) { _actionOnPress = std::move(action); }
void StickerBase::SetActionOnRelease(std::function<void()> action) { _actionOnRelease = std::move(action); }

void StickerBase::OnPress(UserInput* input) {
  ToolBase::OnPress(input);
  _positionBefore = PointerWorldPosition();
  if (_actionOnPress) _actionOnPress(this);
}

void StickerBase::OnDrag(UserInput* /*input*/) {
  SetRotation();
  // Undoes any move of the sticker itself; what scrolls is up to the listener.
  transform()->SetLocalPosition(_originalLocalPosition);
  const engine::Vector3 position = PointerWorldPosition();
  // Only the change since the last event is sent: a pointer going from y 1.5 to 2.5 gives 1.0, and
  // sideways motion gives 0.
  if (_actionOnDrag) _actionOnDrag(position.y - _positionBefore.y);
  _positionBefore = position;
}

void StickerBase::OnRelease(UserInput* input) {
  ToolBase::OnRelease(input);
  if (_actionOnRelease) _actionOnRelease();
}

void StickerBase::SetNontouch(bool /*isSetting*/) {}

void StickerBase::SetLocalPosition(engine::Vector3 position) {
  _originalLocalPosition = position;
  // Without the stored copy above, the next drag would put the sticker back at its old slot.
  transform()->SetLocalPosition(position);
}

void StickerBase::ResetDelta() {}

void StickerBase::SetPrice() {
  if (engine::ui::WorldText* text = priceText.Get()) text->text = std::to_string(price);
}

void StickerBase::SetProduct(bool enableBuy) {
  isEnableBuy = enableBuy;
  if (engine::GameObject* go = product.Get()) go->SetActive(!isBuy);
  if (engine::GameObject* go = tagOn.Get()) go->SetActive(true);
  if (engine::GameObject* go = tagOff.Get()) go->SetActive(false);
  if (engine::ui::WorldText* text = priceText.Get()) text->color = engine::Color::White();
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
