// Registers the mini-game pattern's base types (the scene director and stage
// bases with their shared fields). A second call does nothing.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Scripts::MiniGame {

void RegisterPatternTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::MiniGame
