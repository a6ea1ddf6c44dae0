// The particle part: particle systems (main, emission, shape, velocity, colour and
// size over lifetime, collision modules), their renderer and the service that
// steps them in FramePhase::Animation. InstallParticles adds the service and its
// step and registers ParticleSystem and ParticleSystemRenderer; calling it again
// does nothing. Collisions need the physics part installed as well; install it
// after the render part, so the renderer takes the fields of Renderer.
#pragma once

namespace engine {

class Engine;

void InstallParticles(Engine& engine);

}  // namespace engine
