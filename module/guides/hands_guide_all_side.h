// HandsGuideAllSide: a hand that goes round a circle without end.
//
// At creation the circle is scaled to `radius` and the hand put at (0, radius).
// The endless gesture is one looping sequence, tagged with `tweenId` and kept in
// `_playAuto`: the circle turns from its current angle to (0, 0, -rotateAngle)
// over `rotateDuration`, linear, the full angle; at each update the hand goes to
// the world position of `pivot` (a point on the rim), so it travels round
// without turning. No start delay, rest or sound. Stop kills `_playAuto` without
// completing it and sets the circle's angles back to 0.
#pragma once

#include "engine/tween/tween_handle.h"
#include "module/guides/hands_guide.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuideAllSide : public HandsGuide {
 public:
  float radius = 0.0f;
  float rotateDuration = 1.0f;
  float rotateAngle = 360.0f;
  engine::Ref<engine::Transform> circle;
  engine::Ref<engine::Transform> pivot;
  engine::Ref<engine::Transform> handle;
  engine::tween::SequenceHandle _playAuto;

  void StartHandGuide() override;
  void StopHandGuide() override;
  void StartTween() override;
  void StopTween() override;
  void Awake() override;

 private:
  engine::tween::SequenceHandle Turn(int loops);
};

}  // namespace Pavix::Module::HandsGuide::Scripts
