/*
 * Carries a particle system's transform from one scene object to another with a coroutine. Reset
 * samples the end points once per run, so objects that move later do not bend a path already
 * started. Both routines take their positions from PointAt and, when repeating, finish by calling
 * Reset, which reads the ends again.
 */
#include "module/particles/tail_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

using namespace engine;

void TailEffect::Start() { Reset(); }

void TailEffect::PlayEffect() {
  if (move_) StopCoroutine(move_);
  Reset();
}

void TailEffect::RepeatAction() {
  if (isRepeat) Reset();
}

void TailEffect::Reset() {
  if (GameObject* s = objStart.Get()) _startPos = s->transform()->position();
  if (GameObject* e = objEnd.Get()) _endPos = e->transform()->position();
  _curPos = (_startPos + _endPos) * 0.5f + Vector3{0.0f, curveAngle, 0.0f};
  PlaceParticle(_startPos);
  _count = 0.0f;
  if (move_) StopCoroutine(move_);
  move_ = StartCoroutine(currentType == TailType::Curve ? CurveMove() : LineMove());
}

Vector3 TailEffect::PointAt(float t) const {
  if (currentType == TailType::Line) return Vector3::Lerp(_startPos, _endPos, t);
  float u = 1.0f - t;
  // The weights sum to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so with level ends and
  // curveAngle 5 the path peaks 2.5 above the midpoint.
  return _startPos * (u * u) + _curPos * (2.0f * u * t) + _endPos * (t * t);
}

void TailEffect::PlaceParticle(Vector3 p) {
  if (ParticleSystem* ps = objParticle.Get()) ps->transform()->SetPosition(p);
}

Routine TailEffect::CurveMove() {
  co_await WaitForSeconds(startDelayTime);
  while (_count < 1.0f) {
    _count += moveSpeed * Time::deltaTime();
    // A frame can carry _count past 1 (0.98 + 0.5 x 0.1 = 1.03); the clamp makes the last point
    // exactly _endPos.
    PlaceParticle(PointAt(Mathf::Clamp01(_count)));
    co_await NextFrame();
  }
  co_await NextFrame();
  if (isRepeat) Reset();
}

Routine TailEffect::LineMove() {
  co_await WaitForSeconds(startDelayTime);
  float elapsed = 0.0f;
  // A moveSpeed of 0 or less skips the loop, so the division below never meets zero.
  while (elapsed < moveSpeed) {
    PlaceParticle(PointAt(Mathf::Clamp01(elapsed / moveSpeed)));
    elapsed += Time::deltaTime();
    co_await NextFrame();
  }
  co_await NextFrame();
  if (isRepeat) Reset();
}
