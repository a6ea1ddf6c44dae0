// Registers the dressing room's scene and stage types.
#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Game::Quilvara::Scripts::Dress {

// Safe to call twice.
void RegisterDressTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Dress
