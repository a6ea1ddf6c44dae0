// GameStage: the base of every stage of a mini-game scene. The scene plays its
// stages one after the other: it sets `clearStage` and calls `Init`; the stage
// invokes `clearStage` when it is finished. The base also shows the stored
// hearts on the stage's counter at its first frame, reports a sticker choice
// to analytics and buys a sticker with hearts for the sticker item.
//
// Every operation below is a slot a stage may replace; Init, ReleaseSticker and
// CheckChange are empty here. A stage with a Start of its own calls
// GameStage::Start first.
//
// The purchase stores the hearts and the bought key at once, then flies one
// heart a 0.08 s from the counter to the sticker's price tag on unscaled time
// (it also finishes while the game's time scale is 0); the flight's callbacks
// hold references and stop quietly once the stage, the sticker or its tag is
// gone (a scene left mid-purchase). Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/game_data.h"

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
  // Seconds between two flying hearts, and each heart's flight.
  static constexpr float kHeartInterval = 0.08f;
  static constexpr float kHeartFlight = 0.3f;

  // The stage's sticker bar; empty in stages without one.
  engine::Ref<StickerBar::StickerBarParent> stickerBar;
  // Set by the scene when it starts the stage; invoked by the stage at its end.
  std::function<void()> clearStage;
  // The small heart that flies during a purchase.
  engine::Ref<engine::GameObject> heartPrefab;
  // The stage's heart counter; optional.
  engine::Ref<engine::ui::Text> heartText;

  // The counter shows the stored hearts.
  void Start() override;

  // Called by the scene when it starts the stage.
  virtual void Init();
  // A sticker was dragged out of the bar: the click "<kind>_Free" or
  // "<kind>_coin<price>" (no event for a kind without a name). Stages that take
  // the sticker call this first.
  virtual void SelectSticker(StickerBar::StickerBase* sticker);
  virtual void ReleaseSticker(StickerBar::StickerBase* sticker);
  // Called on the current stage by the scene before it leaves.
  virtual void CheckChange();
  // Buys `sticker` with hearts (`enable` true) or refuses (false); `callback`
  // may be empty and runs when either has finished. The bar takes no input
  // meanwhile.
  virtual void TryBuySticker(StickerBar::StickerBase* sticker, bool enable, std::function<void()> callback);

  // The analytics name of a sticker kind's choice; empty for none.
  static std::string ClickName(GameData::EStickerType kind);

 private:
  void Refuse(StickerBar::StickerBase& sticker, std::function<void()> callback);
  void Purchase(StickerBar::StickerBase& sticker, std::function<void()> callback);
};

}  // namespace Tavoli::Quilvara::Scripts::Common
