// Registers the start-up scenes' component types (logo, splash, consent) with a
// type registry; a second call does nothing.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Pavix::Module::CommonScene {

void RegisterStartupTypes(engine::TypeRegistry& types);

}  // namespace Pavix::Module::CommonScene
