// Test support for the particle kit: a harness with the module's types and
// builders of small effects.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/player/harness.h"
#include "module/register_module.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig ParticlesHarnessConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) { RegisterModuleTypes(e); };
  c.screenWidth = 320;  // a small frame keeps the stepping quick
  c.screenHeight = 180;
  return c;
}

// A one-shot or looping particle system with its renderer, under `parent`.
inline engine::ParticleSystem* AddSystem(engine::GameObject* parent, const std::string& name, float duration,
                                         float lifetime, bool loop = false) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.duration = duration;
  ps->main.startLifetime = lifetime;
  ps->main.loop = loop;
  go->AddComponent<engine::ParticleSystemRenderer>();
  return ps;
}

}  // namespace Pavix::Module::Test
