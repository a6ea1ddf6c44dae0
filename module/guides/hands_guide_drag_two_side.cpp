/*
 * Drags the hand between two spots, endlessly through a routine that starts a new tween for each
 * leg, or once through a single sequence. The routine does not watch its tweens: it waits
 * `moveDuration`, the value the tween also gets, and that alone keeps the trail and the next leg
 * in step with the hand. Spots and sprites are read as each step runs, so a changed spot counts
 * from the next leg.
 */
#include "module/guides/hands_guide_drag_two_side.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuideDragTwoSide::Awake() {
  HandsGuide::Awake();
  KeepTrail(trailRenderer.Get(), _originTrailTime, _originTrailStartWidth);
  MakeAudioSource(audioClip);
}

void HandsGuideDragTwoSide::StartHandGuide() { StartGuide(false); }

void HandsGuideDragTwoSide::StopHandGuide() { StopGuide(); }

void HandsGuideDragTwoSide::StartTween() {
  ResetHand(handle.Get(), startSpot.Get(), basicSpr);
  if (loop) _cPlayAuto = StartCoroutine(CPlayAuto());
  else PlayTweenOnce();
}

void HandsGuideDragTwoSide::StopTween() {
  KillTagged(_cPlayAuto);
}

// Starts the move and returns at once; the caller does the waiting. The spot's position is read
// here, so a spot that moves during the leg is not followed. Without a hand or a spot no tween
// starts, but the caller's wait still passes and the rhythm holds.
void HandsGuideDragTwoSide::MoveHandTo(Transform* spot) {
  Transform* h = handle.Get();
  if (h && Present(spot != nullptr, "spot")) tween::Move(h, spot->position(), {.duration = moveDuration});
}

Routine HandsGuideDragTwoSide::CPlayAuto() {
  co_await WaitForSeconds(startDelay);
  ShowSprite(HandRenderer(handle.Get()), basicSpr);
  co_await WaitForSeconds(spriteChangeDelay);
  ShowSprite(HandRenderer(handle.Get()), holdSpr);
  co_await WaitForSeconds(moveStartDelay);
  // Local to the routine, so each start begins outward, which matches the hand having been put at
  // `startSpot`.
  bool outward = true;
  // One pass is one leg, 1 s of move and 3 s of rest with the defaults, so the sound comes every 8
  // s.
  for (;;) {
    SetTrail(trailRenderer.Get(), true, _originTrailTime);
    if (outward) {
      PlaySound();
      MoveHandTo(endSpot.Get());
    } else {
      MoveHandTo(startSpot.Get());
    }
    co_await WaitForSeconds(moveDuration);
    outward = !outward;
    SetTrail(trailRenderer.Get(), false, _originTrailTime);
    co_await WaitForSeconds(loopInterval);
  }
}

void HandsGuideDragTwoSide::PlayTweenOnce() {
  SetTrail(trailRenderer.Get(), true, _originTrailTime);
  Ref<HandsGuide> self(this);
  // Both values are captured by copy, because the callbacks run after this method has returned.
  auto show = [self](bool hold) {
    return [self, hold] {
      if (HandsGuideDragTwoSide* g = Self<HandsGuideDragTwoSide>(self)) g->ShowSprite(g->HandRenderer(g->handle.Get()), hold ? g->holdSpr : g->basicSpr);
    };
  };
  tween::SequenceHandle seq = tween::Tweens().Sequence({.target = Ref<Object>(this)});
  seq.AppendInterval(startDelay).AppendCallback(show(false)).AppendInterval(spriteChangeDelay).AppendCallback(show(true));
  seq.AppendInterval(moveStartDelay);
  // With the defaults the move starts at 1.6 s and its two legs end at 3.6 s.
  if (handle.Get() && Present(endSpot.Get() != nullptr, "endSpot"))
    seq.Append(tween::Move(handle.Get(), endSpot->position(),
                           {.duration = moveDuration, .loops = 2, .loopType = tween::LoopType::Yoyo}));
}

}  // namespace Pavix::Module::HandsGuide::Scripts
