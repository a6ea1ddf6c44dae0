/*
 * Plays press, drag and release as one sequence, whose steps BuildDrag lays out for both the
 * endless and the single gesture. Callbacks look up the guide, its renderer and its sprites when
 * they fire, but the delays and the end position are fixed when the sequence is built, so a change
 * to those counts from the next build.
 */
#include "module/guides/hands_guide_drag.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuideDrag::Awake() {
  HandsGuide::Awake();
  KeepTrail(trailRenderer.Get(), _originTrailTime, _originTrailStartWidth);
  MakeAudioSource(audioClip);
}

void HandsGuideDrag::StartHandGuide() { StartGuide(false); }

void HandsGuideDrag::StopHandGuide() { StopGuide(); }

void HandsGuideDrag::StartTween() {
  // The move names only its end, so the hand has to stand at the start spot before the sequence
  // reaches it.
  ResetHand(handle.Get(), startSpot.Get(), basicSpr);
  if (loop) _cPlayAuto = StartCoroutine(CPlayAuto());
  else PlayTweenOnce();
}

void HandsGuideDrag::StopTween() {
  KillTagged(_cPlayAuto);
}

void HandsGuideDrag::BuildDrag(tween::SequenceHandle& seq, bool endless) {
  Transform* h = handle.Get();
  SpriteRenderer* hand = HandRenderer(h);
  Ref<HandsGuide> self(this);
  seq.AppendCallback([self] {
    if (HandsGuideDrag* g = Self<HandsGuideDrag>(self)) g->ShowSprite(g->HandRenderer(g->handle.Get()), g->basicSpr);
  });
  seq.AppendInterval(spriteChangeDelay);
  seq.AppendCallback([self, endless] {
    HandsGuideDrag* g = Self<HandsGuideDrag>(self);
    if (!g) return;
    if (endless) g->PlaySound();
    g->ShowSprite(g->HandRenderer(g->handle.Get()), g->holdSpr);
    g->SetTrail(g->trailRenderer.Get(), true, g->_originTrailTime);
  });
  seq.AppendInterval(moveStartDelay);
  // Without a hand or an end spot, a rest of equal length takes the move's place, so the later
  // steps keep their times.
  if (h && Present(endSpot.Get() != nullptr, "endSpot"))
    seq.Append(tween::Move(h, endSpot->position(), {.duration = moveDuration}));
  else
    seq.AppendInterval(moveDuration);
  // The sum of the three steps laid so far, 0.3 + 0.3 + 1.0 = 1.6 s with the defaults; a step
  // added before this point must be added here too, or the fade-out starts early.
  float moveEnd = spriteChangeDelay + moveStartDelay + moveDuration;
  seq.AppendCallback([self] {
    if (HandsGuideDrag* g = Self<HandsGuideDrag>(self)) g->SetTrail(g->trailRenderer.Get(), false, g->_originTrailTime);
  });
  if (endless) seq.AppendInterval(loopInterval);
  // The fades run beside the steps, so they are placed after the timeline is laid.
  if (hand) {
    // This fade lasts 1 s while the move starts at 0.6 s, so with the default delays the hand is
    // still fading in as it sets off.
    seq.Insert(0.0f, MakeFade(hand, 1.0f, 1.0f, false));
    seq.Insert(moveEnd, MakeFade(hand, 0.0f, fadeOutDuration, false));
  }
}

Routine HandsGuideDrag::CPlayAuto() {
  co_await WaitForSeconds(startDelay);
  tween::TweenDef def{.loops = -1, .id = tweenId, .target = Ref<Object>(this)};
  // An empty curve is left out, so the sequence keeps the ease it has without one.
  if (!animationCurve.empty()) def.curve = animationCurve;
  tween::SequenceHandle seq = tween::Tweens().Sequence(def);
  BuildDrag(seq, true);
}

void HandsGuideDrag::PlayTweenOnce() {
  tween::SequenceHandle seq = tween::Tweens().Sequence({.target = Ref<Object>(this)});
  BuildDrag(seq, false);
}

}  // namespace Pavix::Module::HandsGuide::Scripts
