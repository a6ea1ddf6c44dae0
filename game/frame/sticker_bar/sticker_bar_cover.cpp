/*
 * Turns off drawing of the object's own sprite once at start, and leaves an object without one
 * alone.
 */
#include "game/frame/sticker_bar/sticker_bar_cover.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void StickerBarCover::Start() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
