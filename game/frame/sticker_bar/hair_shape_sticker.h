// Hair_Shape_Sticker: the sticker item, the one concrete sticker of every bar.
// A sticker dragged out of its bar is picked and reported to `gameStage`; a tap
// on an unbought one buys it; vertical drags scroll the bar unless `fix`.
//
// A press arms the buy tap; an unbought sticker moved more than 0.5 from the
// press point disarms it (and is released at once), and one moved more than 1
// left ends the touch. A bought sticker moved more than 1 left is picked while
// the pointer's y lies in [-2.7, 2.7]; outside that band the touch ends (the
// row then hears its release twice: once from the touch's end, once from the
// sticker). The lift buys an unbought sticker whose tap is still armed. At
// start the child "Shadow" is tinted.
//
// The scene sets gameStage, fix, rewardItem and rewardParticle (and the
// inherited index, stickerType and price). The panel reads rewardItem and
// rewardParticle. Main thread: touch events.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/frame/game_stage.h"
#include "game/frame/sticker_bar/sticker_base.h"

namespace Game::Quilvara::Scripts::Hair {

class Hair_Shape_Sticker : public Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBase {
 public:
  // The tap's reach, the pick's distance to the left and its vertical band.
  static constexpr float kTapReach = 0.5f;
  static constexpr float kPickLeft = 1.0f;
  static constexpr float kPickBand = 2.7f;

  engine::Ref<Tavoli::Quilvara::Scripts::Common::GameStage> gameStage;
  bool fix = false;
  bool rewardItem = false;
  engine::Ref<engine::GameObject> rewardParticle;
  engine::Vector3 pressOrginal{};
  bool _isEnabelBuyButton = false;
  engine::Ref<engine::GameObject> _shadow;

  // The tool's start, then the shadow's tint (140, 45, 92, 100).
  void Start() override;
  void OnPress(UserInput* input) override;
  void OnDrag(UserInput* input) override;
  void OnRelease(UserInput* input) override;
  void SetNontouch(bool isSetting) override;

  // OnRelease as if the finger had lifted; a stage puts a picked sticker back.
  void Release();
  // The local scale to 1.1 times and back, twice, 0.2 s a way.
  engine::tween::TweenHandle NontouchScaling();
};

}  // namespace Game::Quilvara::Scripts::Hair
