// Registration of the screen-effect module's types.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::ScreenEffect {

void RegisterScreenEffectTypes(engine::Engine& engine);

}  // namespace Pavix::Module::ScreenEffect
