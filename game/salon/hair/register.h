// The hair salon's types: the scene and its stage.
#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Game::Quilvara::Scripts::Hair {

// Safe to call twice.
void RegisterHairTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Hair
