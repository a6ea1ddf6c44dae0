/*
 * Plays the popup's opening and closing, each as a fade of the back beside a scale of the body.
 * The body's tween carries the end of the move: its completion runs the caller's callback, and on
 * closing it first deactivates the object. Without a body that end runs at once, inside the call,
 * so a caller waiting for the callback still gets it.
 */
#include "game/frame/reward/game_popup.h"

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/key_sound.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;

void GamePopup::Show(Callback callback) {
  PlayKeySound("eff_object_appear_02");
  gameObject()->SetActive(true);
  if (engine::SpriteRenderer* dim = back.Get())
    engine::tween::Fade(dim, kBackAlpha, {.duration = kSeconds, .fromValue = 0.0f});
  engine::GameObject* body = popupBack.Get();
  if (!body) {
    if (callback) callback();
    return;
  }
  engine::tween::Scale(body->transform(), engine::Vector3{1, 1, 1},
                       {.duration = kSeconds,
                        .ease = Ease::OutBack,
                        .fromValue = engine::Vector3{0, 0, 0},
                        .onComplete = engine::BindTo(this, [callback = std::move(callback)] {
                          if (callback) callback();
                        })});
}

void GamePopup::Hide(Callback callback) {
  PlayKeySound("eff_object_disappear_02");
  if (engine::SpriteRenderer* dim = back.Get()) engine::tween::Fade(dim, 0.0f, {.duration = kSeconds});
  // Used by the tween's completion and by the path without a body, so on both the object is
  // inactive before the callback runs.
  auto close = engine::BindTo(this, [this, callback = std::move(callback)] {
    gameObject()->SetActive(false);
    if (callback) callback();
  });
  engine::GameObject* body = popupBack.Get();
  if (!body) {
    close();
    return;
  }
  engine::tween::Scale(body->transform(), 0.0f, {.duration = kSeconds, .ease = Ease::InBack, .onComplete = close});
}

}  // namespace Tavoli::Quilvara::Scripts::Common
