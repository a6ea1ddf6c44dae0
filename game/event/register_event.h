// Registers the event mini-games' component types (dressing room, tea, party).
// Called after the game frame's registration; a second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Game::Quilvara::Scripts {

void RegisterEventTypes(engine::Engine& engine);

}  // namespace Game::Quilvara::Scripts
