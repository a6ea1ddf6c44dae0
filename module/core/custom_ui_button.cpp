/*
 * Turns pointer events into a click sound, tweens and listener calls. Two flags carry state
 * between events: _isEnter follows enter and exit, _isPressed is set by an accepted press and
 * cleared on release, and a release completes when both hold. While Interactouble is false the
 * handlers return after the base call, so the flags keep their last values. Both scaling
 * directions go through TweenTo, which works from what Awake recorded, so scaleTarget has to be
 * set before Awake runs.
 */
#include "module/core/custom_ui_button.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"

namespace Pavix::Module::Core {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

void CustomUIButton::Awake() {
  engine::ui::Image* target = scaleTarget.Get();
  RectTransform* rect = target ? target->rectTransform() : nullptr;
  if (!rect) {
    engine::LogWarning("MODULE: CustomUIButton on \"" + name() + "\" has no scaleTarget; it will not scale");
    return;
  }
  // Recorded once. Tweens multiply these values, not the current ones, so overlapping tweens don't
  // compound: 400 x 200 goes to 320 x 160 at 0.8 and back to 400 x 200 at 1.
  _originTargetSize = rect->sizeDelta();
  _originTargetScale = rect->localScale();
}

void CustomUIButton::OnEnable() { playedOnce_ = false; }

void CustomUIButton::OnPointerEnter(engine::ui::PointerEventData& eventData) {
  UIButtonState::OnPointerEnter(eventData);
  if (!Interactouble) return;
  _isEnter = true;
}

void CustomUIButton::OnPointerExit(engine::ui::PointerEventData& eventData) {
  UIButtonState::OnPointerExit(eventData);
  if (!Interactouble) return;
  _isEnter = false;
  if (_isPressed) SetScaleInActive(nullptr);
}

void CustomUIButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
  UIButtonState::OnPointerDown(eventData);
  if (!Interactouble) return;
  if (!AcceptPress()) return;
  engine::Ref<CustomUIButton> self(this);
  PlayInstanceSound();
  onPress.Invoke();
  if (!self) return;  // a listener destroyed the button
  _isPressed = true;
  if (_isEnter) SetScaleAcitve();
}

void CustomUIButton::OnPointerUp(engine::ui::PointerEventData& eventData) {
  UIButtonState::OnPointerUp(eventData);
  if (!Interactouble) return;
  engine::Ref<CustomUIButton> self(this);
  onRelease.Invoke();
  if (!self) return;
  if (_isEnter && _isPressed) {
    SetScaleInActive([this, self] {
      if (self) OnComplete();
    });
    // The callback has already run by now, and its listeners may have destroyed the button; this
    // keeps the write below off a dead object.
    if (!self) return;
  }
  // Cleared after a release outside the button too, so the release that follows a dropped press
  // finds it false and completes nothing.
  _isPressed = false;
}

// A dropped press leaves the stopwatch alone, so rapid tapping doesn't extend the window: with
// presses at 0, 500 and 1001 ms, the second is dropped and the third accepted.
bool CustomUIButton::AcceptPress() {
  if (sw.IsRunning()) {
    long long elapsed = sw.ElapsedMilliseconds();
    if (elapsed < pressAllowElapsedMilliSec) {
      engine::Log(kRepeatedPressLog);
      return false;
    }
    if (elapsed > pressAllowElapsedMilliSec) sw.Restart();
    // Exactly at the window: accepted, and the window keeps its start.
    return true;
  }
  sw.Restart();
  return true;
}

void CustomUIButton::OnComplete() {
  if (once && playedOnce_) return;
  // Set before the listeners run, so one that calls OnComplete again stops at the check above.
  if (once) playedOnce_ = true;
  onComplete.Invoke();
}

void CustomUIButton::PlayInstanceSound() {
  // A loaded default is kept in `clip` for later presses; a missing one leaves it null, so the
  // lookup repeats on each press.
  if (!clip) clip = LoadDefaultClip();
  if (!clip) return;
  engine::GameObject* go = engine::GameObject::Create(kSoundObjectName);
  engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
  audioSource = engine::Ref<engine::AudioSource>(source);
  source->SetClip(clip);
  source->SetPlayOnAwake(false);
  source->Play();
  // The extra second outlasts the sound: a 0.2 s clip's object goes after 1.2 s.
  engine::Destroy(go, clip->length() + 1.0f);
}

// Checked before loading: a plain load of a missing clip hands back the silent
// placeholder, and a missing click plays nothing at all.
std::shared_ptr<engine::AudioClip> CustomUIButton::LoadDefaultClip() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  if (e->resources().FindFile(typeid(engine::AudioClip), kDefaultClipPath).empty()) {
    engine::LogWarningOnce("module:click-clip", std::string("MODULE: the click clip \"") + kDefaultClipPath +
                                                    "\" is missing; buttons without a clip play no click");
    return nullptr;
  }
  return e->resources().Load<engine::AudioClip>(kDefaultClipPath);
}

void CustomUIButton::SetScaleAcitve() { TweenTo(activeSize); }

void CustomUIButton::SetScaleInActive(const std::function<void()>& endCallback) {
  engine::Ref<CustomUIButton> self(this);
  if (endCallback) endCallback();
  if (!self) return;
  TweenTo(inactiveSize);
}

void CustomUIButton::TweenTo(float factor) {
  engine::ui::Image* target = scaleTarget.Get();
  RectTransform* rect = target ? target->rectTransform() : nullptr;
  if (!rect) return;
  if (isBasedScale) {
    CentrePivotForTween(rect);
    engine::Ref<CustomUIButton> self(this);
    engine::tween::Scale(rect, _originTargetScale * factor,
                         {.duration = SCALING_DURATION, .onKill = [self] {
                            // Each CentrePivotForTween call is paired with one restore through
                            // onKill. The tween may outlive the button, hence the Ref.
                            if (CustomUIButton* b = self.Get()) b->RestorePivotAfterTween();
                          }});
    return;
  }
  // The closures run on later frames, when the rect may be gone, so they hold a Ref instead of the
  // raw pointer.
  engine::Ref<RectTransform> ref(rect);
  engine::tween::Tweens().To<Vector2>(
      [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
      [ref](Vector2 v) {
        if (RectTransform* r = ref.Get()) r->SetSizeDelta(v);
      },
      _originTargetSize * factor, {.duration = SCALING_DURATION, .target = engine::Ref<engine::Object>(rect)});
}

// The pivot is centred while the scale tweens so the graphic shrinks about its
// middle. A release often starts before the press tween has ended; the pivot
// seen then is already the centred one, so the pivot from before the first of
// the overlapping tweens is the one put back when the last of them ends.
void CustomUIButton::CentrePivotForTween(RectTransform* rect) {
  if (pivotTweens_ == 0) savedPivot_ = rect->pivot();
  ++pivotTweens_;
  rect->SetPivot({0.5f, 0.5f});
}

void CustomUIButton::RestorePivotAfterTween() {
  // In a quick tap with pivot (0, 0), the press saves it and counts 1, and the release counts 2.
  // The first tween to end leaves 1 and returns; the second reaches 0 and puts (0, 0) back.
  if (pivotTweens_ > 0 && --pivotTweens_ > 0) return;
  engine::ui::Image* target = scaleTarget.Get();
  if (RectTransform* rect = target ? target->rectTransform() : nullptr) rect->SetPivot(savedPivot_);
}

}  // namespace Pavix::Module::Core
