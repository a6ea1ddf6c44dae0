// Registers the module library's component types with an engine.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module {

void RegisterModuleTypes(engine::Engine& engine);

}  // namespace Pavix::Module
