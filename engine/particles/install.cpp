/*
 * Adds the particle service to an engine, steps it in the animation phase and describes the
 * particle types to the registry, so that their fields and methods are registered by name. The
 * service's presence doubles as the mark that this part is installed.
 */
#include "engine/particles/install.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/particles/particle_fields.h"
#include "engine/particles/particle_service.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"

namespace engine {
namespace {

// Play, Stop and Clear are wrapped to accept a text argument, which they ignore.
void RegisterParticleTypes(TypeRegistry& types) {
  types.Add<ParticleSystem>("ParticleSystem")
      .Field("main", &ParticleSystem::main)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("collision", &ParticleSystem::collision)
      .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Method("Play", std::function<void(ParticleSystem&, const std::string&)>([](ParticleSystem& p, const std::string&) { p.Play(); }))
      .Method("Stop", std::function<void(ParticleSystem&, const std::string&)>([](ParticleSystem& p, const std::string&) { p.Stop(); }))
      .Method("Clear", std::function<void(ParticleSystem&, const std::string&)>([](ParticleSystem& p, const std::string&) { p.Clear(); }))
      .Method("Emit", &ParticleSystem::Emit);
  auto renderer = types.Add<ParticleSystemRenderer>("ParticleSystemRenderer");
  // Base is set only if Renderer is registered by now. InstallParticles returns early on later
  // calls, so adding the render part afterwards does not bring its fields in.
  if (types.Find(std::type_index(typeid(Renderer)))) renderer.Base<Renderer>();
  renderer.Field("sprite", &ParticleSystemRenderer::sprite);
}

}  // namespace

void InstallParticles(Engine& engine) {
  if (engine.TryGet<ParticleService>()) return;
  ParticleService& service = engine.AddService<ParticleService>();
  // The step holds the service by reference, so the service must outlive it.
  engine.AddSystem(FramePhase::Animation, "particles", [&service](float dt) { service.Update(dt); });
  RegisterParticleTypes(engine.types());
}

}  // namespace engine
