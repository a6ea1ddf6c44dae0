#include "game/frame/sticker_bar/sticker_base.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

StickerBase::StickerBase() = default;
void StickerBase::SetOnDragListener(std::function<void(float)> onDrag) { _actionOnDrag = std::move(onDrag); }
void StickerBase::SetActionOnPress(std::function<void(StickerBase*)> action) { _actionOnPress = std::move(action); }
void StickerBase::SetActionOnRelease(std::function<void()> action) { _actionOnRelease = std::move(action); }
void StickerBase::OnPress(UserInput*) {}
void StickerBase::OnDrag(UserInput*) {}
void StickerBase::OnRelease(UserInput*) {}
void StickerBase::SetNontouch(bool) {}
void StickerBase::SetLocalPosition(engine::Vector3) {}
void StickerBase::ResetDelta() {}
void StickerBase::SetPrice() {}
void StickerBase::SetProduct(bool) {}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
