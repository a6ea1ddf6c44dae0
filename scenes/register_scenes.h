// Registers the start-up, home and hub scenes' component types.
// Called after the game frame's registration; a second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Game::Quilvara::Scripts {

void RegisterScenesTypes(engine::Engine& engine);

}  // namespace Game::Quilvara::Scripts
