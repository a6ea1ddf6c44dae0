// Registers the nail salon's types (the scene, its stages and the finger). A
// second call does nothing.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Scripts::Nail {

void RegisterNailTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Nail
