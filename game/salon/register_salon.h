// Registers the salon mini-games' component types (hair, makeup, nail, spa).
// Called after the game frame's registration; a second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Game::Quilvara::Scripts {

void RegisterSalonTypes(engine::Engine& engine);

}  // namespace Game::Quilvara::Scripts
