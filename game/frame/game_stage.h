// GameStage: the base of every stage of a mini-game scene. The scene plays its
// stages one after the other: it sets `clearStage` and calls `Init`; the stage
// invokes `clearStage` when it is finished. The base also reports a sticker
// choice and buys a sticker with hearts for the sticker item.
//
// Every operation below is a slot a stage may replace; the base's own bodies are
// empty here until the sticker purchase lands. Main thread.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace Tavoli::Quilvara::Scripts::Common {

namespace StickerBar {
class StickerBarParent;
class StickerBase;
}  // namespace StickerBar

class GameStage : public engine::Component {
 public:
  // The stage's sticker bar; empty in stages without one.
  engine::Ref<StickerBar::StickerBarParent> stickerBar;
  // Set by the scene when it starts the stage; invoked by the stage at its end.
  std::function<void()> clearStage;
  // The small heart that flies during a purchase.
  engine::Ref<engine::GameObject> heartPrefab;
  // The stage's heart counter; optional.
  engine::Ref<engine::ui::Text> heartText;

  // Called by the scene when it starts the stage.
  virtual void Init() {}
  // A sticker was dragged out of the bar.
  virtual void SelectSticker(StickerBar::StickerBase* sticker) { (void)sticker; }
  virtual void ReleaseSticker(StickerBar::StickerBase* sticker) { (void)sticker; }
  // Called on the current stage by the scene before it leaves.
  virtual void CheckChange() {}
  // Buys `sticker` with hearts (`enable` true) or refuses (false); `callback`
  // may be empty and runs when either has finished.
  virtual void TryBuySticker(StickerBar::StickerBase* sticker, bool enable,
                             std::function<void()> callback) {
    (void)sticker;
    (void)enable;
    (void)callback;
  }
};

}  // namespace Tavoli::Quilvara::Scripts::Common
