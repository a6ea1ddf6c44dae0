// Registers the lobby's component types (the scene director and its content
// buttons). A second call does nothing.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Scripts::Lobby {

void RegisterLobbyTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Lobby
