// Registers the game frame's component types with an engine's type registry, so
// scene data can place them. Called after the module library's registration; a
// second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Tavoli::Quilvara::Scripts::Common {

void RegisterFrameTypes(engine::Engine& engine);

}  // namespace Tavoli::Quilvara::Scripts::Common
