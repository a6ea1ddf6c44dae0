/*
 * Turns a circle at a steady rate and, at each update, puts the hand where the pivot has got to.
 * StartTween builds the turn through Turn and keeps just the endless one in `_playAuto`, the
 * handle that StopTween kills.
 */
#include "module/guides/hands_guide_all_side.h"

#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::HandsGuide::Scripts {

using namespace engine;

void HandsGuideAllSide::Awake() {
  HandsGuide::Awake();
  if (Present(circle.Get() != nullptr, "circle")) circle->SetLocalScale({radius, radius, radius});
  if (Present(handle.Get() != nullptr, "handle")) handle->SetLocalPosition({0, radius, 0});
}

void HandsGuideAllSide::StartHandGuide() { StartGuide(true); }

void HandsGuideAllSide::StopHandGuide() { StopGuide(); }

tween::SequenceHandle HandsGuideAllSide::Turn(int loops) {
  if (!Present(circle.Get() != nullptr, "circle")) return {};
  Ref<HandsGuide> self(this);
  tween::SequenceHandle seq = tween::Tweens().Sequence({.ease = tween::Ease::Linear, .loops = loops, .id = tweenId,
                                                        .target = Ref<Object>(this), .onUpdate = [self] {
                                                          if (HandsGuideAllSide* g = Self<HandsGuideAllSide>(self)) g->FollowPivot(g->handle.Get(), g->pivot.Get());
                                                        }});
  // Each repetition restarts from the first angle, so a turn from 0 to -360 closes without a jump,
  // while a `rotateAngle` of 90 would snap back every time.
  seq.Append(tween::LocalRotate(circle.Get(), {0, 0, -rotateAngle},
                                {.duration = rotateDuration, .ease = tween::Ease::Linear}, tween::RotateMode::Beyond360));
  return seq;
}

void HandsGuideAllSide::StartTween() {
  if (loop) _playAuto = Turn(-1);
  else Turn(1);
}

void HandsGuideAllSide::StopTween() {
  _playAuto.Kill();
  // A turn begins at the circle's current angle, so a circle left part way round would give the
  // next endless turn a loop that does not close.
  if (Transform* c = circle.Get()) c->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace Pavix::Module::HandsGuide::Scripts
