// GuideCircle: a circular hand guide: a circle with a trail, a sound and
// particles that turns by `rotateAngle` over `rotateDuration`, once or in a loop.
//
// Looping (`loop`): 0.1 s after the start, an endless sequence `rotateSeq`
// (restart loops, each turning again from the starting rotation): the trail
// cleared, the sound, the particle shown and emitting; the turn; the emission
// off; a rest of `loopInterval`. Once: the trail cleared, the turn, a rest of
// `rotateDuration`. Every tween is tagged `tweenId` (the component's instance
// number), so StopTween ends them all; hiding the object stops the guide and
// showing it starts it again when `playOnWake`. `pivot` is kept for scene data.
// Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/core/routine.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tween_handle.h"
#include "game/frame/emission_switches.h"
#include "module/guides/hands_guide.h"

namespace Tavoli::Quilvara::Scripts::Common {

class GuideCircle : public Pavix::Module::HandsGuide::Scripts::HandsGuide {
 public:
  float radius = 0.0f;
  float rotateDuration = 1.0f;
  float rotateAngle = 60.0f;
  engine::Ref<engine::Transform> circle;
  engine::Ref<engine::Transform> pivot;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::GameObject> particle;
  std::shared_ptr<engine::AudioClip> audioClip;

  static constexpr float kLoopLeadIn = 0.1f;

  void StartHandGuide() override;
  void StopHandGuide() override;
  void StartTween() override;
  void StopTween() override;
  void PlayTweenOnce();

  const engine::tween::SequenceHandle& RotateSeq() const { return rotateSeq; }

  void Awake() override;

 private:
  engine::Routine CPlayAuto();
  // The circle's turn, for a sequence.
  engine::tween::TweenHandle Turn();
  void ClearTrail();

  engine::RoutineHandle _cPlayAuto;
  float _originTrailTime = 0.0f;
  float _originTrailStartWidth = 0.0f;
  EmissionSwitches _touchGuiceParticleSystemEmi;
  engine::tween::SequenceHandle rotateSeq;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
