/*
 * Plays a skeleton animation once and reports its end through one exit, Completed, whether the
 * track entry finishes later or no entry could be made.
 */
#include "module/effects/loading_spine.h"

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/track_entry.h"

namespace Pavix::Module::ScreenEffect {

void LoadingSpine::Awake() { _skeletonGraphic = gameObject()->GetComponent<engine::SkeletonGraphic>(); }

void LoadingSpine::PlayAnimation(const std::string& key, Callback endCallback) {
  _isPlaying = true;
  engine::SkeletonGraphic* graphic = _skeletonGraphic.Get();
  engine::skeleton::AnimationState* state = graphic ? graphic->AnimationState() : nullptr;
  // A missing graphic, a missing state and an unknown key all end as a null entry, so one branch
  // handles the three.
  std::shared_ptr<engine::skeleton::TrackEntry> entry = state ? state->SetAnimation(0, key, false) : nullptr;
  if (!entry) {
    engine::LogWarning("SCREENEFFECT: the loading skeleton has no animation \"" + key + "\"; counted as completed");
    Completed(endCallback);
    return;
  }
  entry->Complete.AddListener([this, cb = std::move(endCallback)](engine::skeleton::TrackEntry*) { Completed(cb); },
                              this);
}

void LoadingSpine::Completed(const Callback& endCallback) {
  // The flag drops first, so a callback that plays another animation keeps the true set by that
  // new call.
  _isPlaying = false;
  if (endCallback) endCallback();
}

}  // namespace Pavix::Module::ScreenEffect
