// Registers the mini-game pattern's and the princess hand-over's component types.
// Called after the game frame's registration; a second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Game::Quilvara::Scripts {

void RegisterMiniGameTypes(engine::Engine& engine);

}  // namespace Game::Quilvara::Scripts
