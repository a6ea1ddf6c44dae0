// Registers the particle kit (the effect components and the viewer's
// controllers) with an engine's type registry.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Particles {

void RegisterParticlesTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Particles
