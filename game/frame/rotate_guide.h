// RotateGuide: an idle hint that, `interval` - delay seconds after Play, shows
// `obj` spinning endlessly (a full turn every 3 s, 120 degrees a second) with
// its sound, once per Play; Pause stops the wait, pauses the spin, hides `obj`
// and stops the sound. The spin is made paused at start. Main thread only.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/tween/tween_handle.h"

namespace Tavoli::Quilvara::Scripts::Common {

class RotateGuide : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj;
  float interval = 4.0f;

  static constexpr float kTurnSeconds = 3.0f;

  void Play(int delayTime);
  void Pause();
  void PlaySound(const std::string& soundKey) { _soundKey = soundKey; }
  void CheckTouchGuide();

  bool IsPlaying() const { return _isPlaying; }
  const engine::tween::TweenHandle& Spin() const { return _tween; }

  void Start() override;
  void Update() override { CheckTouchGuide(); }
  void OnDestroy() override;

 private:
  float _waitingTime = 0.0f;
  bool _isPlaying = false;
  std::string _soundKey;
  engine::tween::TweenHandle _tween;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
