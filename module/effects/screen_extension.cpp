/*
 * Turns one-call requests into sequences on the manager's views. Fades and focus moves run through
 * RunFade and RunFocus, the frame-driven views through ShowView and HideView, and the skeletal
 * view has its own pair guarded by _isSpinePlaying. They share the manager's touch blocker. Fades
 * and shows also share a single slot, _onSceneLoaded, so a later request replaces an action still
 * waiting for a scene load. Deferred steps hold a Ref to this object and test it before use,
 * because it may be gone by then.
 */
#include "module/effects/screen_extension.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "module/effects/screen_effect_manager.h"

namespace Pavix::Module::ScreenEffect {

namespace {

// Mask size at the open end of a focus move: FocusIn runs from 2.5 to 0, FocusOut from 0 to 2.5.
constexpr float kFocusOpen = 2.5f;

// A view's object is shown; null views count as hidden.
bool Shown(const engine::Component* view) { return view && view->gameObject()->activeSelf(); }

}  // namespace

void ScreenExtension::Awake() {
  engine::Engine::Current()->scenes().sceneLoaded.AddListener([this](const std::string&) { OnSceneLoaded(); }, this);
}

ScreenEffectManager& ScreenExtension::Manager() const { return *ScreenEffectManager::Instance(); }

void ScreenExtension::OnSceneLoaded() {
  // A copy runs: the action may store a new one, which is then cleared as well.
  Action action = _onSceneLoaded;
  if (action) action();
  // Cleared so that an action runs for one scene load at most.
  _onSceneLoaded = nullptr;
}

void ScreenExtension::AfterDelay(float delay, Action steps) {
  engine::tween::Tweens()
      .Sequence({.target = engine::Ref<engine::Object>(this)})
      .AppendInterval(delay)
      .AppendCallback(std::move(steps));
}

// A null color or startAlpha means the fade keeps its present value.
void ScreenExtension::RunFade(const char* log, const engine::Color* color, const float* startAlpha, float to,
                              float duration, Action endCallback, Action onSceneLoaded) {
  engine::Log(log);
  // Stored even when empty, which drops an action left by an earlier request.
  _onSceneLoaded = std::move(onSceneLoaded);
  ScreenEffectManager& manager = Manager();
  manager.SetTouchable(true);
  ScreenEffect::Fade* fade = manager.Fade();
  if (!fade) return;
  if (color) fade->SetColor(*color);
  if (startAlpha) fade->SetAlpha(*startAlpha);
  engine::Ref<ScreenExtension> self(this);
  fade->Change(to, duration, engine::tween::Ease::Linear, [self, cb = std::move(endCallback)] {
    // Touches are let through before the callback runs, so a callback that starts another effect
    // keeps the block set by that effect.
    if (self) self->Manager().SetTouchable(false);
    if (cb) cb();
  });
}

// No start alpha is given, so the fade rises to 1 from wherever it stands, over 1 second.
void ScreenExtension::FadeInWithWhite(Action endCallback, Action onSceneLoaded) {
  const engine::Color white = engine::Color::White();
  RunFade("called FadeInWithWhite", &white, nullptr, 1.0f, 1.0f, std::move(endCallback), std::move(onSceneLoaded));
}

// Works as the white one does but takes 3 seconds.
void ScreenExtension::FadeInWithBlack(Action endCallback, Action onSceneLoaded) {
  const engine::Color black = engine::Color::Black();
  RunFade("called FadeInWithBlack", &black, nullptr, 1.0f, 3.0f, std::move(endCallback), std::move(onSceneLoaded));
}

// Starts fully opaque in the colour the fade already has, so it can follow a fade-in of either
// colour.
void ScreenExtension::FadeOut(Action endCallback, Action onSceneLoaded) {
  const float opaque = 1.0f;
  RunFade("called FadeOut", nullptr, &opaque, 0.0f, 1.0f, std::move(endCallback), std::move(onSceneLoaded));
}

void ScreenExtension::FadeOutWithWhite(Action endCallback, Action onSceneLoaded) {
  const engine::Color white = engine::Color::White();
  const float opaque = 1.0f;
  RunFade("called FadeOut", &white, &opaque, 0.0f, 1.0f, std::move(endCallback), std::move(onSceneLoaded));
}

void ScreenExtension::FadeOutWithBlack(Action endCallback, Action onSceneLoaded) {
  const engine::Color black = engine::Color::Black();
  const float opaque = 1.0f;
  RunFade("called FadeOut", &black, &opaque, 0.0f, 1.0f, std::move(endCallback), std::move(onSceneLoaded));
}

void ScreenExtension::RunFocus(bool in, engine::Vector2 position, float duration, const FocusEase& ease,
                               Texture texture, Action endCallback) {
  engine::Log(in ? "called FocusIn" : "called FocusOut");
  ScreenEffectManager& manager = Manager();
  manager.SetTouchable(true);
  ScreenEffect::Focus* focus = manager.Focus();
  if (!focus) return;
  focus->SetAlpah(1.0f);
  focus->SetPosition(position);
  // The start size is set before Change, which is given the end size alone.
  focus->SetSize(in ? kFocusOpen : 0.0f);
  // Without a texture the mask keeps the one it has.
  if (texture) focus->SetTexture2D(std::move(texture));
  // The variant holds an Ease or a curve; the visit picks the SetEase overload for the one passed
  // in.
  std::visit([focus](const auto& e) { focus->SetEase(e); }, ease);
  engine::Ref<ScreenExtension> self(this);
  focus->Change(in ? 0.0f : kFocusOpen, duration, [self, in, cb = std::move(endCallback)] {
    if (in) {
      engine::Log("end");
    } else if (self) {
      // Reading Fade() makes that view if none lives yet.
      if (ScreenEffect::Fade* fade = self->Manager().Fade()) fade->SetColor(engine::Color::White());
    }
    if (cb) cb();
  });
}

void ScreenExtension::FocusIn(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType,
                              Texture maskTextrue2D, Action endCallback) {
  RunFocus(true, focusPosition, duration, easeType, std::move(maskTextrue2D), std::move(endCallback));
}

void ScreenExtension::FocusIn(engine::Vector2 focusPosition, float duration, const engine::tween::AnimationCurve& easeType,
                              Texture maskTextrue2D, Action endCallback) {
  RunFocus(true, focusPosition, duration, easeType, std::move(maskTextrue2D), std::move(endCallback));
}

void ScreenExtension::FocusOut(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType,
                               Texture texture2D, Action endCallback) {
  RunFocus(false, focusPosition, duration, easeType, std::move(texture2D), std::move(endCallback));
}

void ScreenExtension::FocusOut(engine::Vector2 focusPosition, float duration,
                               const engine::tween::AnimationCurve& easeType, Texture texture2D, Action endCallback) {
  RunFocus(false, focusPosition, duration, easeType, std::move(texture2D), std::move(endCallback));
}

// Refusals come before any change, so a refused show leaves the waiting scene action and the touch
// state alone. On true the view is reset and active, and the caller must then start its animation:
// Reset has set the rates to 0, and the routines need an active object to run on.
template <class V>
bool ScreenExtension::ShowView(V* view, const char* refusal, Action onSceneLoaded) {
  if (!view) return false;
  if (Shown(view)) {
    engine::LogWarning(refusal);
    return false;
  }
  _onSceneLoaded = std::move(onSceneLoaded);
  Manager().SetTouchable(true);
  view->Reset();
  view->gameObject()->SetActive(true);
  return true;
}

// Takes the manager's accessor instead of a view pointer, because the view may be destroyed or
// replaced during the delay; it is looked up again when the delay ends. If no view lives, the
// accessor makes a hidden one, which then counts as already hidden.
template <class V>
void ScreenExtension::HideView(V* (ScreenEffectManager::*viewOf)(), const char* refusal, float delay) {
  if (!Shown((Manager().*viewOf)())) {
    engine::LogWarning(refusal);
    return;
  }
  engine::Ref<ScreenExtension> self(this);
  AfterDelay(delay, [self, viewOf] {
    if (!self) return;
    ScreenEffectManager& manager = self->Manager();
    manager.SetTouchable(false);
    if (V* view = (manager.*viewOf)()) {
      view->StopAnimation();
      view->gameObject()->SetActive(false);
    }
  });
}

engine::ui::Slider* ScreenExtension::ShowLoadingProgress(bool autoSliding, float frameRate, float sliderMoveAmount,
                                                         Action onSceneLoaded) {
  ScreenEffect::LoadingProgress* view = Manager().LoadingProgress();
  // A refused call returns null and does not hand out the slider of the view already running.
  if (!ShowView(view, "이미 LoadingProgress가 활성화 되어 있습니다.", std::move(onSceneLoaded))) return nullptr;
  return view->StartAnimation(frameRate, sliderMoveAmount, autoSliding);
}

void ScreenExtension::HideLoadingProgress(float delay) {
  HideView(&ScreenEffectManager::LoadingProgress, "이미 LoadingProgress가 비활성화 되어 있습니다.", delay);
}

void ScreenExtension::ShowLoadingSprite(float frameRate, bool activeBackground, Action onSceneLoaded) {
  ScreenEffect::LoadingSprite* view = Manager().LoadingSprite();
  if (ShowView(view, "이미 LoadingSprite가 활성화 되어 있습니다.", std::move(onSceneLoaded)))
    view->StartAnimation(frameRate, activeBackground);
}

void ScreenExtension::HideLoadingSprite(float delay) {
  HideView(&ScreenEffectManager::LoadingSprite, "이미 LoadingSprite가 비활성화 되어 있습니다.", delay);
}

void ScreenExtension::ShowLoadingSpriteNoBG(float frameRate, bool activeBackground, Action onSceneLoaded) {
  ::LoadingSpriteNoBG* view = Manager().LoadingSpriteNoBG();
  if (ShowView(view, "이미 LoadingSprite가 활성화 되어 있습니다.", std::move(onSceneLoaded)))
    view->StartAnimation(frameRate, activeBackground);
}

void ScreenExtension::HideLoadingSpriteNoBG(float delay) {
  HideView(&ScreenEffectManager::LoadingSpriteNoBG, "이미 LoadingSprite가 비활성화 되어 있습니다.", delay);
}

void ScreenExtension::ShowLoadingSpine(Action onAnimationEnd, Action onSceneLoaded) {
  // The flag stays true from the show until the "close" animation completes, not just while "open"
  // plays, so a second show is refused during the whole loading period.
  if (_isSpinePlaying) {
    engine::LogWarning("이미 LoadingSpine은 애니메이션 출력중입니다.");
    return;
  }
  _onSceneLoaded = std::move(onSceneLoaded);
  _isSpinePlaying = true;
  ScreenEffectManager& manager = Manager();
  manager.SetTouchable(false);
  ScreenEffect::LoadingSpine* view = manager.LoadingSpine();
  if (!view) {
    // With no view to animate, the end is reported at once so the caller's sequence goes on.
    if (onAnimationEnd) onAnimationEnd();
    return;
  }
  // The view is made hidden, so it is activated before it is asked to play.
  view->gameObject()->SetActive(true);
  view->PlayAnimation("open", std::move(onAnimationEnd));
}

void ScreenExtension::HideLoadingSpine(float delay, Action onAnimationEnd) {
  engine::Ref<ScreenExtension> self(this);
  AfterDelay(delay, [self, cb = std::move(onAnimationEnd)] {
    if (!self) return;
    // Used by both branches below, so the flag is released with or without a view. It drops before
    // cb runs, which lets cb call ShowLoadingSpine again without being refused.
    auto closed = [self, cb] {
      if (self) self->_isSpinePlaying = false;
      if (cb) cb();
    };
    if (ScreenEffect::LoadingSpine* view = self->Manager().LoadingSpine()) view->PlayAnimation("close", closed);
    else closed();
  });
}

}  // namespace Pavix::Module::ScreenEffect
