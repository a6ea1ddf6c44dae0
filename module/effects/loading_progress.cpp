/*
 * Drives a sprite animation and, on request, a slider as two separate coroutines that share
 * FrameRate.
 */
#include "module/effects/loading_progress.h"

namespace Pavix::Module::ScreenEffect {

void LoadingProgress::Awake() { _maxSpriteLen = static_cast<int>(animationSprites.size()); }

engine::ui::Slider* LoadingProgress::StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding) {
  FrameRate = frameRate;
  SliderMoveAmount = sliderMoveAmount;
  _cLoopRefreshSprites =
      StartCoroutine(FrameLoop(FrameRate, animationSprites, animationImage, _curSpriteIndex, _maxSpriteLen));
  if (autoSliding) _cLoopRefreshSlider = StartCoroutine(LoopRefreshSlider());
  return slider.Get();
}

void LoadingProgress::Reset() {
  _curSpriteIndex = 0;
  // The returned next index is dropped, so the first tick after a reset shows frame 0 again.
  ShowFrame(animationSprites, animationImage.Get(), 0, _maxSpriteLen);
  if (engine::ui::Slider* s = slider.Get()) s->SetValue(0.0f);
  // No coroutine is stopped here: a loop still running finishes its current wait, then waits
  // without end.
  FrameRate = 0.0f;
  SliderMoveAmount = 0.0f;
}

void LoadingProgress::StopAnimation() {
  StopCoroutine(_cLoopRefreshSprites);
  StopCoroutine(_cLoopRefreshSlider);
}

engine::Routine LoadingProgress::LoopRefreshSlider() {
  while (true) {
    engine::WaitForSeconds wait(TickInterval(FrameRate));
    co_await wait;
    engine::ui::Slider* s = slider.Get();
    if (!s) continue;
    s->SetValue(s->value() + SliderMoveAmount);
    // From 0 with steps of 0.25, the fourth tick reaches 1 and goes back to 0 within that tick.
    if (s->value() >= 1.0f) s->SetValue(0.0f);
  }
}

}  // namespace Pavix::Module::ScreenEffect
