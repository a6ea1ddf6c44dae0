// StickerStageDemo: the stage of the scene "Demo_StickerStage", where the item
// panel plays on a stage of a BaseScene (which hands over the sound sheet) as
// the dressing stages use it. At its first frame it gives the child
// `startHearts` hearts and earns the reward of attendance day `rewardDay`
// when neither was ever stored, and shows the counter; in its
// second frame, once the panel's anchoring has placed the panel, it starts
// itself (Init: the panel slides in). A bought sticker dragged out of the bar
// becomes the drag proxy under the finger; dropped on `target` it shows its
// icon on `targetSlot` and the sticker pops back into the bar, dropped beside
// it jumps back. Taps on unbought stickers buy them through the base.
// Main thread.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/game_stage.h"
#include "game/frame/sticker_bar/hair_shape_sticker.h"
#include "game/frame/touch_drag_object.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerStageDemo : public GameStage {
 public:
  engine::Ref<TouchDragObject> proxy;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::SpriteRenderer> targetSlot;
  int startHearts = 10;
  int rewardDay = -1;
  // The sticker under the finger as the proxy; empty while none is carried.
  engine::Ref<Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker> _picked;

  void Start() override;
  void Update() override;
  void Init() override;
  void SelectSticker(StickerBase* sticker) override;

 private:
  void OnProxyRelease();
  // The proxy parked off screen and the sticker back in the bar.
  void PutBack(bool pop);
  engine::Vector3 _parked{};
  bool _started = false;
  int _frames = 0;
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
