#include "game/frame/sticker_bar/sticker_set.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void StickerSet::Init(engine::Vector3, bool) {}
void StickerSet::SetOnDragListener(std::function<void(float)> onDrag) { _actionOnDrag = std::move(onDrag); }
void StickerSet::OnDrag(float) {}
void StickerSet::PressInvoke(StickerBase*) {}
void StickerSet::ReleaseInvoke() {}
void StickerSet::SetCustomPosition(engine::Vector3) {}
void StickerSet::SetStickersPosition() {}
void StickerSet::ResetDelta() {}
void StickerSet::SetOffset(float) {}
void StickerSet::Swap(StickerSet*) {}
void StickerSet::EnableUserInput(bool) {}
void StickerSet::SetResetDelta(std::function<void()> action) { _actionResetDelta = std::move(action); }
void StickerSet::OnStickerSelected(std::function<void(bool)> action) { _actionAutoMove = std::move(action); }
void StickerSet::SetActionSwap(std::function<void()> action) { _actionSwap = std::move(action); }
float StickerSet::Length() const { return gap * static_cast<float>(stickers.size()); }
void StickerSet::OnDropped() {}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
