// NailPendingStage: a nail stage whose play is not built yet (the manicure and
// the accessories). It holds the shared hand, logs that it is skipped and ends
// in the next frame, so a visit plays through to the lobby. Main thread only.
#pragma once

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Nail {

class NailPendingStage : public MiniGame::MiniGameStage {
 public:
  engine::Ref<engine::SpriteRenderer> hand;  // the shared hand

  void Init() override;
  bool IsDressUpStage() const override { return false; }
};

// The manicure stage.
class NailScene_Stage_1 : public NailPendingStage {};
// The accessory stage.
class NailScene_Stage_2 : public NailPendingStage {};

}  // namespace Game::Quilvara::Scripts::Nail
