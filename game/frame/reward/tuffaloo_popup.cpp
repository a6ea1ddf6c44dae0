/*
 * Drives the thank-you popup through tweens and one skeleton animation. Init must come first,
 * since it builds the skeleton and freezes it. Show then fades in the back and scales the
 * companion up together, unfreezes the skeleton, plays the thanks and passes the caller's callback
 * on to Hide. Hide reverses both tweens and runs the callback when the shrinking ends.
 */
#include "game/frame/reward/tuffaloo_popup.h"

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/key_sound.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;

void TuffalooPopup::Init(GameData::ERaceType race) {
  engine::SkeletonAnimation* spine = spineTuffaloo.Get();
  BuildAndSkin(spine, race);
  if (!spine) return;
  // One subscription per built state: a second Init does not log every event twice.
  if (engine::skeleton::AnimationState* state = spine->AnimationState(); state && state != _subscribed) {
    // The lambda holds a bare `this`; passing `this` as the second argument names the listener's
    // owner.
    state->Event.AddListener([this](engine::skeleton::TrackEntry* entry,
                                    const engine::skeleton::SkeletonEvent& e) { HandleEvent(entry, e); },
                             this);
    _subscribed = state;
  }
  // A time scale of 0 holds the skeleton still while it scales up; Show sets it back to 1.
  spine->SetTimeScale(0.0f);
}

void TuffalooPopup::Show(Callback callback) {
  gameObject()->SetActive(true);
  if (engine::SpriteRenderer* dim = back.Get()) engine::tween::Fade(dim, kBackAlpha, {.duration = kSeconds});
  PlayKeySound("eff_big_heart_appear");
  engine::SkeletonAnimation* spine = spineTuffaloo.Get();
  if (!spine) {
    engine::LogWarning("GAME: TuffalooPopup::Show without a skeleton; it hides at once");
    // Hide runs the callback itself when there is no skeleton, so the caller is still answered.
    Hide(std::move(callback));
    return;
  }
  engine::tween::Scale(spine->transform(), 1.0f,
                       {.duration = kSeconds,
                        .ease = Ease::OutBack,
                        .onComplete = engine::BindTo(this, [this, callback = std::move(callback)] {
                          PlayKeySound("hair_1_tuffaloo_thank");
                          engine::SkeletonAnimation* s = spineTuffaloo.Get();
                          // Must be 1 for the animation to advance: at 0 it would never complete,
                          // and Hide would not be reached.
                          if (s) s->SetTimeScale(1.0f);
                          PlayThen(s, kAnimation, engine::BindTo(this, [this, callback] { Hide(callback); }));
                          UISetter::SetActive(particle.Get(), true);
                        })});
}

void TuffalooPopup::Hide(Callback callback) {
  if (engine::SpriteRenderer* dim = back.Get()) engine::tween::Fade(dim, 0.0f, {.duration = kSeconds});
  engine::SkeletonAnimation* spine = spineTuffaloo.Get();
  // The callback hangs on the companion's scale tween, not on the back's fade, so without a
  // companion it is run directly.
  if (!spine) {
    if (callback) callback();
    return;
  }
  engine::tween::Scale(spine->transform(), 0.0f,
                       {.duration = kSeconds,
                        .ease = Ease::InBack,
                        .onComplete = engine::BindTo(this, [callback = std::move(callback)] {
                          if (callback) callback();
                        })});
}

void TuffalooPopup::HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e) {
  (void)entry;
  // The name is read only when the event has data.
  if (e.data) engine::Log(e.name());
}

}  // namespace Tavoli::Quilvara::Scripts::Common
