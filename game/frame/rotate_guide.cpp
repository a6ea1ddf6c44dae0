/*
 * Shows a spinning hint after a wait that is counted frame by frame. Start builds one endless,
 * paused tween; Play arms the timer, CheckTouchGuide resumes the tween when the time is up, and
 * Pause stops it at its current angle for the next hint.
 */
#include "game/frame/rotate_guide.h"

#include "engine/tween/transform_shortcuts.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;

void RotateGuide::Start() {
  engine::GameObject* go = obj.Get();
  if (!go) {
    engine::LogWarning("GAME: RotateGuide on " + name() + " has no obj to spin");
    return;
  }
  _tween = engine::tween::Rotate(go->transform(), {0, 0, 360},
                                 {.duration = kTurnSeconds, .ease = Ease::Linear, .loops = -1,
                                  .loopType = engine::tween::LoopType::Incremental},
                                 engine::tween::RotateMode::Beyond360);
  _tween.Pause();
}

// The tween loops without end on another object's transform, so it must be killed here.
void RotateGuide::OnDestroy() { _tween.Kill(); }

void RotateGuide::Play(int delayTime) {
  _isPlaying = true;
  // The timer starts part-way, leaving `delayTime` seconds: with interval 4, Play(1) starts at 3
  // and reaches 4 after 1 s.
  _waitingTime = interval - static_cast<float>(delayTime);
}

void RotateGuide::Pause() {
  _isPlaying = false;
  _waitingTime = 0.0f;
  _tween.Pause();
  UISetter::SetActive(obj.Get(), false);
  StopKeySound(_soundKey);
}

void RotateGuide::CheckTouchGuide() {
  if (!_isPlaying) return;
  _waitingTime += engine::Time::deltaTime();
  if (_waitingTime < interval) return;
  _isPlaying = false;
  UISetter::SetActive(obj.Get(), true);
  PlayKeySound(_soundKey);
  _tween.Play();
}

}  // namespace Tavoli::Quilvara::Scripts::Common
