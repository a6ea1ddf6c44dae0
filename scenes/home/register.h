// Registers the home screen's component types: the home scene, the game's
// home part and the cross-promotion UI. A second call does nothing.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Pavix::Module::CommonScene {

void RegisterHomeTypes(engine::TypeRegistry& types);

}  // namespace Pavix::Module::CommonScene
