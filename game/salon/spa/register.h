#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Scripts::Spa {

// The spa's scene, stages and bubble; safe to call twice.
void RegisterSpaTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Spa
