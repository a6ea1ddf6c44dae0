// CustomUIButton: the standard button of the game's screens and popups.
//
// A press scales `scaleTarget` to `activeSize` (0.8) and a release back to
// `inactiveSize` (1), each over SCALING_DURATION (0.3 s): its rectangle size, or
// its local scale with the pivot centred while it tweens when `isBasedScale`. A
// press plays the button's click sound on an object of its own, outside the sound
// manager (so its volumes and mutes do not apply), and runs `onPress`; every
// release runs `onRelease`; a release over the button after a press runs
// `OnComplete`, which runs `onComplete` before the scale-back starts.
//
// Per-button state over time (one pointer):
//   down                 guard, sound, onPress, scale down
//   exit while pressed   scale back, no completion yet
//   enter again          no new tween; the press is over the button again
//   up                   onRelease; completes when over the button after a press
// Repeated-press guard: a down less than `pressAllowElapsedMilliSec` (1000 ms)
// after the press that started the window is dropped with the log "연타하지마세요"
// (no sound, no onPress, no tween); a down at exactly the window is accepted and
// keeps the window; a later one starts a new window. The stopwatch runs on the
// engine clock from the first accepted press and is never stopped; it counts whole
// milliseconds, truncated, so a down 999.6 ms in is inside the window.
// `once`: OnComplete runs onComplete at most once per enable (or until
// `SetPlayedOnce(false)`). `Interactouble` false makes pointer events do nothing;
// OnComplete itself (the back key, code) ignores it.
//
// Pointer events arrive in the UiEvents phase (the UI event system); OnComplete
// may be called from anywhere on the main thread (BackKey calls it in Update).
// Tweens are owned by the tween manager with the target's transform as target,
// so they end quietly with it. Listeners may destroy the button or its target:
// both are held as Refs and read again after every callback.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "module/core/ui_button_state.h"

namespace Pavix::Module::Core {

class CustomUIButton : public UIButtonState {
 public:
  static constexpr float INACTIVE_SIZE = 1.0f;
  static constexpr float ACTIVE_SIZE = 0.8f;
  static constexpr const char* kDefaultClipPath = "PopupResources/Sound/DefaultButton";
  static constexpr const char* kSoundObjectName = "CustomUI Button Instance SoundSource";
  static constexpr const char* kRepeatedPressLog = "연타하지마세요";

  float SCALING_DURATION = 0.3f;
  engine::Ref<engine::ui::Image> scaleTarget;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> clip;
  bool isBasedScale = false;
  bool once = false;
  bool Interactouble = true;
  float inactiveSize = INACTIVE_SIZE;
  float activeSize = ACTIVE_SIZE;
  engine::Event<> onPress;
  engine::Event<> onRelease;
  engine::Event<> onComplete;
  int pressAllowElapsedMilliSec = 1000;

  bool PlayedOnce() const { return playedOnce_; }
  void SetPlayedOnce(bool value) { playedOnce_ = value; }

  void Awake() override;
  void OnEnable() override;

  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;

  // Runs onComplete under the `once` rule (the release, BackKey, or code).
  void OnComplete();
  // Plays the click clip ("PopupResources/Sound/DefaultButton" when none is set).
  void PlayInstanceSound();
  // The press tween: to the recorded size or scale times activeSize.
  void SetScaleAcitve();
  // Runs endCallback (when given) first, then tweens back to inactiveSize.
  void SetScaleInActive(const std::function<void()>& endCallback);

 private:
  // Repeated-press guard and window; false when the press is dropped.
  bool AcceptPress();
  void TweenTo(float factor);
  static std::shared_ptr<engine::AudioClip> LoadDefaultClip();
  void CentrePivotForTween(engine::ui::RectTransform* rect);
  void RestorePivotAfterTween();

  bool playedOnce_ = false;
  bool _isPressed = true;
  bool _isEnter = true;
  engine::Stopwatch sw;
  engine::Vector2 _originTargetSize{};
  engine::Vector3 _originTargetScale{1, 1, 1};
  // Scale tweens in flight that centred the pivot, and the pivot to put back
  // when the last of them ends (a press and a release may overlap).
  int pivotTweens_ = 0;
  engine::Vector2 savedPivot_{0.5f, 0.5f};
};

}  // namespace Pavix::Module::Core
