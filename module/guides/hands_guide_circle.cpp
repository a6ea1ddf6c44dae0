/*
 * Swings a circle through an arc while the hand follows a point on it. Arc builds the part both
 * gestures share, with the turn as the first step; the endless and the single gesture then add
 * their callback at time 0 and a closing rest. The endless sequence is built by a routine after a
 * wait, so a stop has to deal with both the routine and the sequence.
 */
#include "module/guides/hands_guide_circle.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuideCircle::Awake() {
  HandsGuide::Awake();
  KeepTrail(trailRenderer.Get(), _originTrailTime, _originTrailStartWidth);
  if (Present(circle.Get() != nullptr, "circle")) circle->SetLocalScale({radius, radius, radius});
  if (Present(handle.Get() != nullptr, "handle")) handle->SetLocalPosition({0, radius, 0});
  MakeAudioSource(audioClip);
}

void HandsGuideCircle::StartHandGuide() { StartGuide(true); }

void HandsGuideCircle::StopHandGuide() { StopGuide(); }

void HandsGuideCircle::StartTween() {
  if (loop) _cPlayAuto = StartCoroutine(CPlayAuto());
  else PlayTweenOnce();
}

void HandsGuideCircle::StopTween() {
  // The single gesture carries the same tag, so this ends it too.
  KillTagged(_cPlayAuto);
  if (Transform* c = circle.Get()) c->SetLocalEulerAngles({0, 0, 0});
}

// The sequence with the trail cleared at its start, the turn, and the hand
// following the pivot; `def` gives its loops and id.
tween::SequenceHandle HandsGuideCircle::Arc(tween::TweenDef def) {
  if (!Present(circle.Get() != nullptr, "circle")) return {};
  Ref<HandsGuide> self(this);
  def.target = Ref<Object>(this);
  def.onUpdate = [self] {
    if (HandsGuideCircle* g = Self<HandsGuideCircle>(self)) g->FollowPivot(g->handle.Get(), g->pivot.Get());
  };
  tween::SequenceHandle seq = tween::Tweens().Sequence(def);
  seq.Append(tween::LocalRotate(circle.Get(), {0, 0, rotateAngle}, {.duration = rotateDuration}, tween::RotateMode::Beyond360));
  return seq;
}

Routine HandsGuideCircle::CPlayAuto() {
  // The routine ends as soon as the sequence is built; from then on the tag is what a stop finds
  // it by.
  co_await WaitForSeconds(1.0f);
  Ref<HandsGuide> self(this);
  tween::SequenceHandle seq = Arc({.loops = -1, .loopType = tween::LoopType::Yoyo, .id = tweenId});
  seq.InsertCallback(0.0f, [self] {
    if (HandsGuideCircle* g = Self<HandsGuideCircle>(self)) {
      if (TrailRenderer* t = g->trailRenderer.Get()) t->Clear();
      g->PlaySound();
    }
  });
  // The rest belongs to the yoyo leg, so the way back plays it first: 3 s after the arc and 3 s
  // before the return make the 6 s at the far end.
  seq.AppendInterval(loopInterval);
}

void HandsGuideCircle::PlayTweenOnce() {
  Ref<HandsGuide> self(this);
  tween::SequenceHandle seq = Arc({.id = tweenId});
  seq.InsertCallback(0.0f, [self] {
    if (HandsGuideCircle* g = Self<HandsGuideCircle>(self))
      if (TrailRenderer* t = g->trailRenderer.Get()) t->Clear();
  });
  // The sequence keeps updating during this rest, so the hand follows the pivot for 2 s in all
  // with the default duration.
  seq.AppendInterval(rotateDuration);
}

}  // namespace Pavix::Module::HandsGuide::Scripts
