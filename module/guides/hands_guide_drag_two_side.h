// HandsGuideDragTwoSide: a hand that drags back and forth.
//
// Each start first puts the hand at `startSpot` with the open hand. Endless
// gesture (`_cPlayAuto`, a routine of waits): after `startDelay` the open hand,
// after `spriteChangeDelay` the pressing hand, after `moveStartDelay` the moves
// begin: trail on; outward the sound plays and the hand moves to `endSpot`,
// inward back to `startSpot`, each over `moveDuration` as a tween of its own
// (untagged); after the move the trail goes off and the hand rests
// `loopInterval` (3 s at each end with the defaults).
// Once: trail on; a sequence of the same rests and pictures, then the move to
// `endSpot` and back (two yoyo legs), no sound.
// Stop ends the routine; a move already under way runs to its spot.
#pragma once

#include "engine/core/routine.h"
#include "module/guides/hands_guide.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuideDragTwoSide : public HandsGuide {
 public:
  float moveDuration = 1.0f;
  float moveStartDelay = 0.3f;
  float spriteChangeDelay = 0.3f;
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
  void MoveHandTo(engine::Transform* spot);
};

}  // namespace Pavix::Module::HandsGuide::Scripts
