// ParticleController: shows one of its eleven child effects at a time, for the
// buttons of a scene. At Start every child is hidden; each Start... hides all
// and shows its own: Splash 0, Twinkle 1, Spin 2, Burst 3, Touch 4, Steam 5,
// FlyUp 6, FlyDown 7, Trail 8, Follow 9, Pattern 10.
#pragma once

#include <vector>

#include "engine/core/component.h"

class ParticleController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objParticles;

  void Start() override;
  void Reset();
  void StartSplash();
  void StartTwinkle();
  void StartSpin();
  void StartBurst();
  void StartTouch();
  void StartSteam();
  void StartFlyUp();
  void StartFlyDown();
  void StartTrail();
  void StartFollow();
  void StartPattern();

 private:
  void Show(int index);
};
