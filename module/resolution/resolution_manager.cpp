/*
 * Holds the last fitted game area and tells listeners when it changes; both setters go through
 * Change, which ignores equal values.
 */
#include "module/resolution/resolution_manager.h"

namespace Pavix::Module::Resolution {

void ResolutionManager::Awake() {
  PersistentSingleton::Awake();
  if (!IsAlive()) return;  // a duplicate
  currentSafetyArea = {static_cast<float>(DEFAULT_SAFETY_AREA_WIDTH), static_cast<float>(DEFAULT_SAFETY_AREA_HEIGHT)};
}

void ResolutionManager::SetGameRealSize(engine::Vector2 value) { Change(_gameRealSize, value); }

void ResolutionManager::SetGameRealResolution(engine::Vector2 value) { Change(_gameRealResolution, value); }

void ResolutionManager::Change(engine::Vector2& slot, engine::Vector2 value) {
  if (slot.x == value.x && slot.y == value.y) return;
  // A listener may destroy this manager, and slot is one of its members, so the store needs the
  // Ref to be alive.
  engine::Ref<ResolutionManager> self(this);
  OnChangedResolution.Invoke();
  if (self) slot = value;
}

}  // namespace Pavix::Module::Resolution
