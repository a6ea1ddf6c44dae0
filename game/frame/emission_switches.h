// EmissionSwitches: the emission switch of every particle system under an object,
// collected once so that the guide cycles that blink them look nothing up.
// Systems destroyed since are skipped.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"

namespace Tavoli::Quilvara::Scripts::Common {

class EmissionSwitches {
 public:
  // The systems on `root` and below it, inactive ones included; none for null.
  void Collect(engine::GameObject* root);
  void SetAll(bool on);
  // The first system's switch; false without systems.
  bool FirstOn() const;
  size_t size() const { return systems_.size(); }

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> systems_;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
