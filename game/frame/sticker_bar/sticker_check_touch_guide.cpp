#include "game/frame/sticker_bar/sticker_check_touch_guide.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void StickerCheckTouchGuide::Awake() {}
void StickerCheckTouchGuide::OnTriggerEnter2D(engine::Collider2D*) {}
void StickerCheckTouchGuide::Play() {}
void StickerCheckTouchGuide::Pause() {}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
