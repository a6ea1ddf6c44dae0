// ScreenExtension: the facade of the screen effects, on the manager's child
// "Extension" (ScreenEffectManager::Instance()->Extension()).
//
// Fades, the focus mask, the four loading views and the touch blocker. Every
// fade and every show that is not refused stores `onSceneLoaded` (also an empty
// one, which clears what was stored): the stored action runs once after the next
// scene load and is cleared right after it ran, also when it stored a new one.
// Focus calls and hides store nothing.
//
// The blocker is one switch (see ScreenEffectManager::SetTouchable): fades set
// it on and, at their end, off; shows set it on (the skeletal show off); hides
// set it off after their delay; the focus sets it on and leaves it on.
//
// Hides wait `delay` seconds of game time in a tween sequence, so even with 0
// the view is hidden at the next tween update, never inside the call; a hide
// whose view was hidden some other way meanwhile still runs its steps.
//
// Callbacks are kept by this persistent object: a caller binds them to its own
// object (holds a Ref and checks it) so that none runs after its scene is gone.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/slider.h"

namespace Pavix::Module::ScreenEffect {

class ScreenEffectManager;

class ScreenExtension : public engine::Component {
 public:
  using Action = std::function<void()>;
  using Texture = std::shared_ptr<engine::Texture2D>;

  void Awake() override;

  // Fades: white or black in (alpha to 1 over 1 s or 3 s), out (alpha from 1 to 0 over 1 s).
  void FadeInWithWhite(Action endCallback = {}, Action onSceneLoaded = {});
  void FadeInWithBlack(Action endCallback = {}, Action onSceneLoaded = {});
  void FadeOut(Action endCallback = {}, Action onSceneLoaded = {});
  void FadeOutWithWhite(Action endCallback = {}, Action onSceneLoaded = {});
  void FadeOutWithBlack(Action endCallback = {}, Action onSceneLoaded = {});

  // The mask closes on `focusPosition` (screen pixels) from 2.5 to 0, or opens from 0 to 2.5.
  void FocusIn(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType,
               Texture maskTextrue2D = {}, Action endCallback = {});
  void FocusIn(engine::Vector2 focusPosition, float duration, const engine::tween::AnimationCurve& easeType,
               Texture maskTextrue2D = {}, Action endCallback = {});
  void FocusOut(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType, Texture texture2D = {},
                Action endCallback = {});
  void FocusOut(engine::Vector2 focusPosition, float duration, const engine::tween::AnimationCurve& easeType,
                Texture texture2D = {}, Action endCallback = {});

  // The progress view; its slider, or null when the view is already shown (refused).
  engine::ui::Slider* ShowLoadingProgress(bool autoSliding, float frameRate = 10.0f, float sliderMoveAmount = 0.05f,
                                          Action onSceneLoaded = {});
  void HideLoadingProgress(float delay = 0.0f);
  void ShowLoadingSprite(float frameRate = 10.0f, bool activeBackground = true, Action onSceneLoaded = {});
  void HideLoadingSprite(float delay = 0.0f);
  void ShowLoadingSpriteNoBG(float frameRate = 10.0f, bool activeBackground = true, Action onSceneLoaded = {});
  void HideLoadingSpriteNoBG(float delay = 0.0f);
  void ShowLoadingSpine(Action onAnimationEnd = {}, Action onSceneLoaded = {});
  void HideLoadingSpine(float delay = 0.0f, Action onAnimationEnd = {});

  bool isSpinePlaying() const { return _isSpinePlaying; }
  bool hasSceneLoadedAction() const { return static_cast<bool>(_onSceneLoaded); }

 private:
  using FocusEase = std::variant<engine::tween::Ease, engine::tween::AnimationCurve>;
  ScreenEffectManager& Manager() const;
  void OnSceneLoaded();
  // Blocker on, colour and alpha set as asked, then the alpha tweened to `to`.
  void RunFade(const char* log, const engine::Color* color, const float* startAlpha, float to, float duration,
               Action endCallback, Action onSceneLoaded);
  void RunFocus(bool in, engine::Vector2 position, float duration, const FocusEase& ease, Texture texture,
                Action endCallback);
  // Show steps 1-5 of a loading view (refusal, store, blocker, reset, activate); false when refused.
  template <class V>
  bool ShowView(V* view, const char* refusal, Action onSceneLoaded);
  // Refusal, or after `delay`: blocker off, the view's animation stopped, the view hidden.
  template <class V>
  void HideView(V* (ScreenEffectManager::*viewOf)(), const char* refusal, float delay);
  // After `delay` (a tween sequence bound to this object): `steps`.
  void AfterDelay(float delay, Action steps);

  Action _onSceneLoaded;
  bool _isSpinePlaying = false;
};

}  // namespace Pavix::Module::ScreenEffect
