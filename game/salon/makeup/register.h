// The makeup table's types: the scene and its two stages.
#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Game::Quilvara::Scripts::Makeup {

// Safe to call twice.
void RegisterMakeupTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Makeup
