/*
 * Keeps the registered systems and steps them. Step can run collision handlers that register or
 * unregister systems, so Update walks a copy and checks each entry against live_ before use.
 */
#include "engine/particles/particle_service.h"

#include <algorithm>

#include "engine/particles/particle_system.h"

namespace engine {

void ParticleService::Register(ParticleSystem* ps) {
  // A second entry would step the system twice per Update.
  if (std::find(live_.begin(), live_.end(), Ref<ParticleSystem>(ps)) == live_.end()) live_.emplace_back(ps);
}

void ParticleService::Unregister(ParticleSystem* ps) {
  Ref<ParticleSystem> ref(ps);
  std::erase(live_, ref);
}

void ParticleService::Update(float dt) {
  std::erase_if(live_, [](const Ref<ParticleSystem>& r) { return !r; });
  const std::vector<Ref<ParticleSystem>> snapshot = live_;
  for (const Ref<ParticleSystem>& ref : snapshot) {
    ParticleSystem* ps = ref.Get();
    if (ps && ps->isActiveAndEnabled() && std::find(live_.begin(), live_.end(), ref) != live_.end()) ps->Step(dt);
  }
}

}  // namespace engine
