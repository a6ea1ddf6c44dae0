// Registers the native bridge's component types (AndroidManager with the
// plugin's eleven messages as methods, DummyNativeManager), so the messages the
// plugin sends to "AndroidManager" reach their handlers by name.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Native {

void RegisterNativeTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Native
