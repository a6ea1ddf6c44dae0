/*
 * Sets up an effect once at Start and works out when it may be destroyed. Start gathers the
 * particle systems once and hands that list to the scaling, pairing and end-time steps. Later
 * calls gather the systems again, so they act on the hierarchy as it is then.
 */
#include "module/particles/particle_scaler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

using namespace engine;

float ParticleScaler::EndTime(const ParticleSystem& system) {
  const MainModule& m = system.main;
  // A system that does not advance never ends; infinity also avoids dividing by zero, and Start
  // reads it as "do not destroy".
  if (m.simulationSpeed <= 0.0f) return std::numeric_limits<float>::infinity();
  // Curves are read at 1. With duration 2, multiplier 1, lifetime 3, delay 1 and speed 2 the
  // result is (2 + 3 + 1) / 2 = 3 seconds.
  float seconds = m.duration + m.startLifetime.curveMultiplier * m.startLifetime.Evaluate(1.0f) + m.startDelay.Evaluate(1.0f);
  return seconds / m.simulationSpeed;
}

void ParticleScaler::PairSortingOrder(const std::vector<ParticleSystem*>& systems, int order) {
  std::vector<Renderer*> renderers = gameObject()->GetComponentsInChildren<Renderer>();
  if (renderers.size() != systems.size())
    LogWarningOnce("PARTICLES: pairing " + std::to_string(handle().index),
                   "PARTICLES: effect \"" + name() + "\" has " + std::to_string(renderers.size()) + " renderers for " +
                       std::to_string(systems.size()) + " particle systems; only the first of each are paired");
  size_t n = std::min(renderers.size(), systems.size());
  for (size_t i = 0; i < n; ++i) renderers[i]->SetSortingOrder(order);
}

void ParticleScaler::Start() {
  std::vector<ParticleSystem*> systems = gameObject()->GetComponentsInChildren<ParticleSystem>();
  ParticleScalingModeChange(systems);
  PairSortingOrder(systems, particleSortingOrder);
  float end = 0.0f;
  bool loops = false;
  for (ParticleSystem* s : systems) {
    if (s->main.loop) loops = true;
    else end = std::max(end, EndTime(*s));
  }
  // One system that loops or never ends keeps the whole effect, even when its other systems are
  // finite.
  if (loops || end == std::numeric_limits<float>::infinity()) return;
  Destroy(gameObject(), end);
}

void ParticleScaler::ParticleSortingOrderChange(int order) {
  PairSortingOrder(gameObject()->GetComponentsInChildren<ParticleSystem>(), order);
}

void ParticleScaler::ParticleScaleChange() {
  for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    s->transform()->SetLocalScale({scaleSize, scaleSize, scaleSize});
}

void ParticleScaler::UpdateParticleScaleByCamera() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // An orthographic size of 7.2 with the default 3.6 gives a scale of 2, so the effect grows with
  // the view.
  scaleSize = camera->orthographicSize() / cameraDefaultSize;
  ParticleScaleChange();
}

void ParticleScaler::ParticleScalingModeChange(const std::vector<ParticleSystem*>& systems) {
  for (ParticleSystem* s : systems)
    if (s) s->main.scalingMode = ParticleSystemScalingMode::Hierarchy;
}
