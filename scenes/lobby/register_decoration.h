// Registration of the lobby's decoration shop (namespace Game::Quilvara::Reward).
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Reward {

// Safe to call twice.
void RegisterDecorationTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Reward
