#include "game/salon/nail/nail_pending_stage.h"

#include "engine/core/log.h"

namespace Game::Quilvara::Scripts::Nail {

void NailPendingStage::Init() {
  engine::Log("GAME: " + name() + " has no play yet; it ends at once");
  // The scene sets the stage-end handler after Init: end in the next frame.
  DelayStep(0.0f, Bound([](MiniGameStage& s) { s.InvokeClearStage(); }));
}

}  // namespace Game::Quilvara::Scripts::Nail
