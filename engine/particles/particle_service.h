// ParticleService: the particle part's service. Particle systems register while
// active and enabled; Update, run in FramePhase::Animation after the skeletons,
// steps each in order of registration. A system enabled during the step starts
// stepping next frame; one disabled or destroyed during it is skipped.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

class ParticleSystem;

class ParticleService {
 public:
  void Register(ParticleSystem* ps);
  void Unregister(ParticleSystem* ps);
  void Update(float dt);
  size_t size() const { return live_.size(); }

 private:
  std::vector<Ref<ParticleSystem>> live_;
};

}  // namespace engine
