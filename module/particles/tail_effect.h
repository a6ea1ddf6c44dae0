// TailEffect: a particle carried from `objStart` to `objEnd` along a curve or a
// line, once or again and again (`isRepeat`).
//
// Reset reads both end points, puts the particle at the start and starts the
// movement routine of `currentType` (stopping one that runs, so one routine
// moves the particle). Curve: after `startDelayTime`, progress grows by
// moveSpeed x dt each frame along the quadratic curve through the control point
// `curveAngle` above the midpoint (moveSpeed 0.5: 2 s). Line: after the delay,
// a straight move of `moveSpeed` seconds. One frame after the end a repeating
// tail resets. It starts by itself at Start; PlayEffect restarts it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/particles/particle_system.h"

enum class TailType { Curve = 0, Line = 1 };
QV_ENUM_NAMES(TailType, {"Curve", TailType::Curve}, {"Line", TailType::Line});

class TailEffect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objStart;
  engine::Ref<engine::GameObject> objEnd;
  engine::Ref<engine::ParticleSystem> objParticle;
  float startDelayTime = 1.0f;
  float moveSpeed = 0.5f;
  float curveAngle = 5.0f;
  TailType currentType = TailType::Curve;
  bool isRepeat = false;

  void Start() override;
  void PlayEffect();
  void Reset();
  // Resets when `isRepeat` is set (for an animation or UI event).
  void RepeatAction();

  // The point of the movement at t (0..1) of the current path.
  engine::Vector3 PointAt(float t) const;

 private:
  engine::Routine CurveMove();
  engine::Routine LineMove();
  void PlaceParticle(engine::Vector3 p);

  engine::Vector3 _startPos, _endPos, _curPos;
  float _count = 0.0f;
  engine::RoutineHandle move_;
};
