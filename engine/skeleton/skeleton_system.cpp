/*
 * Keeps the list of live skeleton instances and steps a copy of it on each update, so callbacks
 * that register or unregister do not disturb the walk. A removal counter tells the walk when it
 * must check entries against the live list.
 */
#include "engine/skeleton/skeleton_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_instance.h"

namespace engine {

void SkeletonSystem::Register(Component* owner, std::shared_ptr<SkeletonInstance> instance) {
  for (Entry& e : live_)
    if (e.raw == owner) {
      // Registering again swaps the instance but keeps the owner's place in the order.
      e.instance = std::move(instance);
      return;
    }
  live_.push_back({Ref<Component>(owner), owner, std::move(instance)});
}

void SkeletonSystem::Unregister(Component* owner) {
  ++removals_;
  std::erase_if(live_, [owner](const Entry& e) { return e.raw == owner; });
}

void SkeletonSystem::Update(float dt) {
  std::vector<Entry> snapshot = live_;
  const uint64_t removals = removals_;
  for (Entry& e : snapshot) {
    Component* c = e.owner.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Until a callback unregisters someone, every entry of the snapshot is live.
    bool still = removals_ == removals ||
                 std::any_of(live_.begin(), live_.end(), [&](const Entry& l) { return l.raw == e.raw; });
    if (still) e.instance->Step(dt);
  }
}

}  // namespace engine
