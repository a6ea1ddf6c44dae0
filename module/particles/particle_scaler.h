// ParticleScaler: on the root of an effect template, it gives the effect's
// renderers their sorting order, scales its particle systems with the
// hierarchy, and destroys a one-shot effect when its last particle is due to die.
//
// At Start (active objects only): every system's scaling mode becomes
// Hierarchy; renderer i under the effect gets `particleSortingOrder` for system i
// (templates carry one renderer per system, in hierarchy order; with other
// counts only the shorter list is paired, logged once); unless a system loops,
// the effect is destroyed after the largest end time of its systems:
//   (duration + startLifetime.curveMultiplier x startLifetime(1) + startDelay(1))
//     / simulationSpeed
// (at once when it has no particle system). The game reaches the kit only here:
// it raises and lowers sorting orders through ParticleSortingOrderChange.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"

class ParticleScaler : public engine::Component {
 public:
  float scaleSize = 1.0f;
  float cameraDefaultSize = 3.6f;
  int particleSortingOrder = 990;

  void Start() override;

  // Sets `order` on the renderers paired with the effect's systems.
  void ParticleSortingOrderChange(int order);
  // Sets the local scale of every particle system's object under the effect,
  // inactive ones included, to `scaleSize`.
  void ParticleScaleChange();
  // With a main camera: scaleSize = its orthographic size / cameraDefaultSize,
  // then ParticleScaleChange.
  void UpdateParticleScaleByCamera();
  static void ParticleScalingModeChange(const std::vector<engine::ParticleSystem*>& systems);

  // The seconds after which a one-shot system has ended (see above).
  static float EndTime(const engine::ParticleSystem& system);

 private:
  void PairSortingOrder(const std::vector<engine::ParticleSystem*>& systems, int order);
};
