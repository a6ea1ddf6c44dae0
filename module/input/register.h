// Registers the input module's component types (InputManager, UserInput) with an
// engine's type registry, so scene data can place touch targets and bind their
// events. A second call does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Input {

void RegisterInputTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Input
