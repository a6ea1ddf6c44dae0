// Registers the hand guides (HandsGuide and its six kinds) with an engine's type
// registry, so scene data can place them and set their fields.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::HandsGuide::Scripts {

void RegisterHandsGuideTypes(engine::Engine& engine);

}  // namespace Pavix::Module::HandsGuide::Scripts
