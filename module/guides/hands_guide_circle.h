// HandsGuideCircle: a hand that draws an arc and goes back.
//
// Endless gesture (`_cPlayAuto`): after a fixed second, one sequence tagged
// with `tweenId`, looping forth and back (yoyo): the trail is cleared and the
// sound plays, the circle turns to (0, 0, rotateAngle) over `rotateDuration`
// (the full angle, the tween manager's default ease), then a rest of
// `loopInterval`. Callbacks run only forwards, so the sound marks forward arcs
// only. The hand follows `pivot` at each update. With the defaults: the arc at
// 1 s, 6 s at the far end, the arc back in 1 s, then at once the next arc.
// Once: the trail cleared (no sound), the turn, a rest of `rotateDuration`.
// Stop: kills every tween tagged `tweenId`, stops the routine, angles to 0.
#pragma once

#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "module/guides/hands_guide.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuideCircle : public HandsGuide {
 public:
  float radius = 0.0f;
  float rotateDuration = 1.0f;
  float rotateAngle = 60.0f;
  engine::Ref<engine::Transform> circle;
  engine::Ref<engine::Transform> pivot;
  engine::Ref<engine::Transform> handle;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  std::shared_ptr<engine::AudioClip> audioClip;
  engine::RoutineHandle _cPlayAuto;
  float _originTrailTime = 0.0f;
  float _originTrailStartWidth = 0.0f;

  void StartHandGuide() override;
  void StopHandGuide() override;
  void StartTween() override;
  void StopTween() override;
  void Awake() override;

 private:
  engine::Routine CPlayAuto();
  void PlayTweenOnce();
  engine::tween::SequenceHandle Arc(engine::tween::TweenDef def);
};

}  // namespace Pavix::Module::HandsGuide::Scripts
