#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Popup {

// The popup module's component types (the manager, the base, toast and popup types).
void RegisterPopupTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Popup
