// TuffalooPopup: the companion's thank-you popup at the end of a content: a
// dimmed back, the companion popping in (its animation frozen until then), a
// thank-you sound and animation with a particle, and popping out again.
//
// Scene data sets the starting look: the popup's object hidden, `back` at alpha
// 0, the companion at scale 0, the particle hidden. Show activates the object;
// Hide leaves the object and its particle active (only the back fades and the
// companion shrinks). The skeleton's animation events are logged by name.
// Callbacks run from tween and skeleton callbacks bound to this component.
// Main thread only.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/track_entry.h"
#include "game/frame/game_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class TuffalooPopup : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::SkeletonAnimation> spineTuffaloo;
  engine::Ref<engine::SpriteRenderer> back;    // the dimmed back
  engine::Ref<engine::GameObject> particle;

  static constexpr const char* kAnimation = "popup/tuffaloo";
  static constexpr float kBackAlpha = 0.5f;
  static constexpr float kSeconds = 0.5f;

  // Skin by race, the skeleton's events to HandleEvent, the animation frozen.
  void Init(GameData::ERaceType race);
  // Shows the popup; the companion thanks, and the popup hides itself (Hide)
  // when the animation completes; `callback` runs when that is over.
  void Show(Callback callback);
  // The back fades out and the companion shrinks; then `callback`.
  void Hide(Callback callback);
  // Logs the event's name.
  void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e);

 private:
  const engine::skeleton::AnimationState* _subscribed = nullptr;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
