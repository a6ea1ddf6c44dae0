/*
 * Turns a circle with a trail, either once or in an endless cycle with sound and particles.
 * StartTween picks the run by `loop`; StopTween ends the cycle and puts the circle back at zero
 * rotation. Both runs take their rotation from Turn, and their callbacks reach the component
 * through a reference, doing nothing once it is gone.
 */
#include "game/frame/guide_circle.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/ui_setter.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Tweens;

void GuideCircle::Awake() {
  HandsGuide::Awake();
  KeepTrail(trailRenderer.Get(), _originTrailTime, _originTrailStartWidth);
  if (Present(circle.Get() != nullptr, "circle")) circle->SetLocalScale({radius, radius, radius});
  MakeAudioSource(audioClip);
  _touchGuiceParticleSystemEmi.Collect(particle.Get());
}

void GuideCircle::StartHandGuide() { StartGuide(true); }

void GuideCircle::StopHandGuide() { StopGuide(); }

void GuideCircle::StartTween() {
  if (loop) _cPlayAuto = StartCoroutine(CPlayAuto());
  else PlayTweenOnce();
}

void GuideCircle::StopTween() {
  // A stop during the lead-in comes before CPlayAuto has built its sequence, so the coroutine has
  // to be dealt with as well as rotateSeq.
  KillTagged(_cPlayAuto);
  rotateSeq.Kill();
  rotateSeq = {};
  if (engine::Transform* c = circle.Get()) {
    c->SetLocalRotation(engine::Quaternion::Identity());
    c->SetLocalEulerAngles({0, 0, 0});
  }
}

void GuideCircle::ClearTrail() {
  if (engine::TrailRenderer* t = trailRenderer.Get()) t->Clear();
}

engine::tween::TweenHandle GuideCircle::Turn() {
  // Without a circle the result is an empty handle, which both callers test, so their sequences
  // still run with the turn left out.
  if (!Present(circle.Get() != nullptr, "circle")) return {};
  return engine::tween::LocalRotate(circle.Get(), {0, 0, rotateAngle}, {.duration = rotateDuration},
                                    engine::tween::RotateMode::Beyond360);
}

void GuideCircle::PlayTweenOnce() {
  engine::Ref<GuideCircle> self(this);
  engine::tween::SequenceHandle seq = Tweens().Sequence({.id = tweenId, .target = engine::Ref<engine::Object>(this)});
  seq.AppendCallback([self] {
    if (GuideCircle* g = self.Get()) g->ClearTrail();
  });
  if (engine::tween::TweenHandle turn = Turn()) seq.Append(turn);
  seq.AppendInterval(rotateDuration);
}

engine::Routine GuideCircle::CPlayAuto() {
  co_await engine::WaitForSeconds(kLoopLeadIn);
  engine::Ref<GuideCircle> self(this);
  rotateSeq = Tweens().Sequence({.loops = -1, .loopType = engine::tween::LoopType::Restart, .id = tweenId,
                                 .target = engine::Ref<engine::Object>(this)});
  rotateSeq.AppendCallback([self] {
    GuideCircle* g = self.Get();
    if (!g) return;
    // Each cycle starts here: the old trail goes before the turn draws a new one, and the emission
    // switched off after the previous turn comes on again.
    g->ClearTrail();
    g->PlaySound();
    UISetter::SetActive(g->particle.Get(), true);
    g->_touchGuiceParticleSystemEmi.SetAll(true);
  });
  if (engine::tween::TweenHandle turn = Turn()) rotateSeq.Append(turn);
  rotateSeq.AppendCallback([self] {
    if (GuideCircle* g = self.Get()) g->_touchGuiceParticleSystemEmi.SetAll(false);
  });
  // The pause passes with the emission off; with a circle, one cycle lasts rotateDuration plus
  // loopInterval.
  rotateSeq.AppendInterval(loopInterval);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
