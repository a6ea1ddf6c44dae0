// Registers the module core's component types (UIButtonState, CustomUIButton,
// BackKey, DemoCompletionLabel) with an engine's type registry, so scene data can
// create them, set their fields and bind their methods.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Core {

// Call it qualified (Core::RegisterCoreTypes): engine::RegisterCoreTypes takes
// the same argument, so an unqualified call would be ambiguous.
void RegisterCoreTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Core
