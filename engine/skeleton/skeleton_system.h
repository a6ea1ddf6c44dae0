// SkeletonSystem: the skeleton part's service. Skeleton components register
// their instance while active and enabled; Update, run in FramePhase::Animation,
// steps each in order of registration with the frame's scaled delta.
// Components enabled during the step are stepped from the next frame; one
// disabled or destroyed during the step is skipped from then on. The system holds
// each instance by shared pointer while stepping it, so a callback that destroys
// the component at once does not pull the instance away under its own step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class SkeletonInstance;

class SkeletonSystem {
 public:
  void Register(Component* owner, std::shared_ptr<SkeletonInstance> instance);
  void Unregister(Component* owner);
  void Update(float dt);
  size_t size() const { return live_.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    Component* raw;
    std::shared_ptr<SkeletonInstance> instance;
  };
  std::vector<Entry> live_;
  uint64_t removals_ = 0;  // Unregister calls so far
};

}  // namespace engine
