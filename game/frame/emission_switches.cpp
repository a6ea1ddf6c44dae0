/*
 * Gathers particle systems once and switches their emission through the kept references. Systems
 * added under the object later are missed until Collect runs again, which replaces the list.
 */
#include "game/frame/emission_switches.h"

namespace Tavoli::Quilvara::Scripts::Common {

void EmissionSwitches::Collect(engine::GameObject* root) {
  systems_.clear();
  if (!root) return;
  for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true))
    systems_.emplace_back(ps);
}

void EmissionSwitches::SetAll(bool on) {
  for (const auto& ref : systems_)
    if (engine::ParticleSystem* ps = ref.Get()) ps->emission.enabled = on;
}

bool EmissionSwitches::FirstOn() const {
  if (systems_.empty()) return false;
  // If the first system is destroyed the answer is false, even while later ones emit.
  const engine::ParticleSystem* ps = systems_.front().Get();
  return ps && ps->emission.enabled;
}

}  // namespace Tavoli::Quilvara::Scripts::Common
