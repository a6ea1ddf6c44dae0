// HandsGuideTouch: a hand that taps.
//
// Each start first hides the tap mark `pointEffectSRr`. Endless gesture
// (`_cPlayAuto`, a routine of waits): after `startDelay`, each cycle:
//   0                       hand alpha 1, open hand
//   spriteChangeDelay       sound, pressing hand, tap mark at alpha 1 and shown
//   + spriteChangeDelay/2   open hand
//   + afterDelay            hand and mark fade to 0 over fadeInDuration (curve)
//   + fade + loopInterval   the next cycle
// With the defaults the first tap comes 1.3 s after the start, then one every
// 4.05 s. Once: the same steps as a sequence, without the sound and the last rest.
// Stop ends the routine; a fade already under way runs to its end.
#pragma once

#include "engine/core/routine.h"
#include "module/guides/hands_guide.h"

namespace Pavix::Module::HandsGuide::Scripts {

class HandsGuideTouch : public HandsGuide {
 public:
  float afterDelay = 0.3f;
  float spriteChangeDelay = 0.3f;
  float fadeInDuration = 0.3f;
  std::shared_ptr<engine::Sprite> basicSpr;
  std::shared_ptr<engine::Sprite> holdSpr;
  engine::Ref<engine::Transform> handle;
  engine::Ref<engine::SpriteRenderer> pointEffectSRr;
  std::shared_ptr<engine::AudioClip> audioClip;
  engine::RoutineHandle _cPlayAuto;

  void StartHandGuide() override;
  void StopHandGuide() override;
  void StartTween() override;
  void StopTween() override;
  void Awake() override;

 private:
  engine::Routine CPlayAuto();
  void PlayTweenOnce();
  void OpenHand(engine::SpriteRenderer* hand);
  void Tap(engine::SpriteRenderer* hand, bool withSound);
  void FadeOut(engine::SpriteRenderer* hand);
};

}  // namespace Pavix::Module::HandsGuide::Scripts
