// HandsGuideHold: a hand that presses and holds while three points spread.
//
// The points (`pointEffectSRrs`, the first three are used) are hidden at the
// first frame. Endless gesture (`_cPlayAuto`, a routine of waits), each cycle:
//   0                     hand alpha 1, open hand, points hidden
//   startDelay            sound, pressing hand, points at alpha 0.7 (still hidden)
//   + i x interval        point i shown (interval = pointSpriteChangeInterval)
//   + afterDelay          hand and points fade to 0 over fadeInDuration (curve)
//   + fade + loopInterval the next cycle (4.9 s with the defaults)
// Once: after `startDelay` the press and the points one by one; it ends with
// the hand pressing and the points shown, and plays the sound.
// A guide with fewer than three points uses those it has (logged once).
// StartHandGuide / StopHandGuide start and stop it like the touch kind.
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "module/guides/hands_guide.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuideHold : public HandsGuide {
 public:
  static constexpr int kPoints = 3;

  float pointSpriteChangeInterval = 0.1f;
  float afterDelay = 0.3f;
  float fadeInDuration = 0.3f;
  std::shared_ptr<engine::Sprite> basicSpr;
  std::shared_ptr<engine::Sprite> holdSpr;
  std::vector<engine::Ref<engine::SpriteRenderer>> pointEffectSRrs;
  engine::Ref<engine::Transform> handle;
  std::shared_ptr<engine::AudioClip> audioClip;
  engine::RoutineHandle _cPlayAuto;

  void StartHandGuide() override;
  void StopHandGuide() override;
  void StartTween() override;
  void StopTween() override;
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CPlayAuto();
  void PlayTweenOnce();
  // The points the gesture uses: up to the first three that are set.
  std::vector<engine::SpriteRenderer*> Points();
  void HidePoints();
  // Steps 1 and 2 of a cycle: hand at 1 and open, points hidden; then the press.
  void OpenHand(engine::SpriteRenderer* hand);
  void Press(engine::SpriteRenderer* hand);
  bool warnedFewPoints_ = false;
};

}  // namespace Pavix::Module::HandsGuide::Scripts
