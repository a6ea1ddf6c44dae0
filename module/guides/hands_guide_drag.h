// HandsGuideDrag: a hand that presses at one spot and drags to another.
//
// Each start first puts the hand at `startSpot` with the open hand. Endless
// gesture (`_cPlayAuto`): after `startDelay`, one sequence tagged `tweenId`,
// eased as a whole by `animationCurve`, restarting without end (each repetition
// puts the hand back where its move began):
//   0                     open hand; fade in to 1 over 1 s (alongside)
//   spriteChangeDelay     sound, pressing hand, trail on
//   + moveStartDelay      move to `endSpot` (as placed when built) over moveDuration
//   + moveDuration        trail off; fade out over fadeOutDuration (alongside)
//   + loopInterval        end of one repetition (4.6 s with the defaults)
// Once: the same steps without the rest, the sound, the tag or the curve.
// Stop kills the tagged sequences and the routine started last; a routine of an
// earlier start that still waits builds its sequence afterwards.
#pragma once

#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "module/guides/hands_guide.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuideDrag : public HandsGuide {
 public:
  float moveDuration = 1.0f;
  float moveStartDelay = 0.3f;
  float spriteChangeDelay = 0.3f;
  float fadeOutDuration = 0.3f;
  engine::Ref<engine::Transform> startSpot;
  engine::Ref<engine::Transform> endSpot;
  std::shared_ptr<engine::Sprite> basicSpr;
  std::shared_ptr<engine::Sprite> holdSpr;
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
  // Steps 1 to 6 into `seq`; `endless` adds the sound and the closing rest.
  void BuildDrag(engine::tween::SequenceHandle& seq, bool endless);
};

}  // namespace Pavix::Module::HandsGuide::Scripts
