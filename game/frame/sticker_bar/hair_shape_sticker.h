// Hair_Shape_Sticker: the sticker item, the one concrete sticker of every bar.
// A sticker dragged out of its bar is picked and reported to `gameStage`; a tap
// on an unbought one buys it; vertical drags scroll the bar unless `fix`.
//
// The scene sets gameStage, fix, rewardItem and rewardParticle (and the
// inherited index, stickerType and price). The panel reads rewardItem and
// rewardParticle. Main thread.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/game_stage.h"
#include "game/frame/sticker_bar/sticker_base.h"

namespace Game::Quilvara::Scripts::Hair {

class Hair_Shape_Sticker : public Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBase {
 public:
  engine::Ref<Tavoli::Quilvara::Scripts::Common::GameStage> gameStage;
  bool fix = false;
  bool rewardItem = false;
  engine::Ref<engine::GameObject> rewardParticle;
  engine::Vector3 pressOrginal{};
  bool _isEnabelBuyButton = false;
  engine::Ref<engine::GameObject> _shadow;
};

}  // namespace Game::Quilvara::Scripts::Hair
