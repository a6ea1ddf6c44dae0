#include "game/salon/common/register_minigame.h"

#include "engine/core/engine.h"

namespace Game::Quilvara::Scripts {

void RegisterMiniGameTypes(engine::Engine& engine) {
  static_cast<void>(engine);
}

}  // namespace Game::Quilvara::Scripts
