// Registers the afternoon tea's component types (the opening, its stage, the
// tea scene and its two stages). A second call does nothing.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Scripts::AfternoonTea {

void RegisterAfternoonTeaTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::AfternoonTea
