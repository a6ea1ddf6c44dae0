/*
 * Passes the engine's type registry on to RegisterPatternTypes, which does the registering and the
 * repeat-call check.
 */
#include "game/salon/common/register_minigame.h"

#include "engine/core/engine.h"
#include "game/salon/common/register_pattern.h"

namespace Game::Quilvara::Scripts {

void RegisterMiniGameTypes(engine::Engine& engine) {
  MiniGame::RegisterPatternTypes(engine.types());
}

}  // namespace Game::Quilvara::Scripts
