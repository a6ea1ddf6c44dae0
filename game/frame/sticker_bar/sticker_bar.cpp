#include "game/frame/sticker_bar/sticker_bar.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void StickerBar::Awake() {}
void StickerBar::Start() {}
void StickerBar::Update() {}
void StickerBar::SetMoving(bool) {}
void StickerBar::OnEnable() {}
void StickerBar::OnDisable() {}
void StickerBar::Layout() {}
void StickerBar::OnDrag(float) {}
void StickerBar::OnResetDelta() {}
void StickerBar::SwapSets() {}
void StickerBar::EnableInput(bool) {}
void StickerBar::SetCustomPosition(int) {}
void StickerBar::SetAuto(bool isAutoMove) { _isAutoMove = isAutoMove; }
void StickerBar::PlayTouchGuide(bool) {}
void StickerBar::OnBackPress(UserInput*) {}
void StickerBar::OnBackRelease(UserInput*) {}
void StickerBar::OnBackDrag(UserInput*) {}
engine::Vector3 StickerBar::SetPosition(int) const { return {}; }
void StickerBar::PlayDragSound(float) {}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
