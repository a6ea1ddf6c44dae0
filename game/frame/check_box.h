// CheckBox: the confirm button that ends a step. It slides in after a delay,
// pulses while it waits, shows an idle guide particle, and on press and release
// reports to the stage and slides out.
//
// `checkBox` is the button, a child touch target; its enabled state is the
// button's input switch, off at start and during the delay and the slide in.
// The guide cycle (while `_playGuide`): the particle emits for 2.5 s after every
// `Interval` seconds of waiting; the emission switches are collected once at
// start. Its handlers are added to the button's events when the box is enabled
// and every listener code added is removed when it is disabled. The three
// clips play from audio sources the box makes at start, outside the sound
// manager. `LineWidth` is kept for scene data and not used. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/frame/emission_switches.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common {

class CheckBox : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<Pavix::Module::Input::UserInput> checkBox;
  bool isTouchGuide = false;
  std::shared_ptr<engine::AudioClip> audioClip_In;
  std::shared_ptr<engine::AudioClip> audioClip_Out;
  std::shared_ptr<engine::AudioClip> audioClip_Press;
  engine::Ref<engine::GameObject> touchGuideParticle;
  float Interval = 4.0f;
  float LineWidth = 0.25f;

  static constexpr float kGuideOnSeconds = 2.5f;

  // After `delay`, slides to local y `posY` (0.7 s, OutBack); then input on, the
  // pulse and `inCallback`. The other callbacks are kept for the press, the
  // release and the end of the slide out.
  void In(float posY, Callback inCallback, Callback outCallback, Callback pressCallback, Callback releaseCallback,
          float delay);
  // Slides back to where the box stood at start (local y, 0.4 s, Linear) with
  // input off; then `outCallback`.
  void Out();

  bool PlayGuide() const { return _playGuide; }
  float WaitingTime() const { return _waitingTime; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPressHandler();
  void OnReleaseHandler();
  void SetInput(bool on);
  engine::Ref<engine::AudioSource> MakeSource(const std::shared_ptr<engine::AudioClip>& clip);
  static void PlaySource(const engine::Ref<engine::AudioSource>& source);

  engine::Ref<engine::AudioSource> _audioSource_In;
  engine::Ref<engine::AudioSource> _audioSource_Out;
  engine::Ref<engine::AudioSource> _audioSource_Press;
  engine::Vector3 _startPos{};
  float _waitingTime = 0.0f;
  EmissionSwitches _touchGuiceParticleSystemEmi;
  Callback _outCallback;
  Callback _pressCallback;
  Callback _releaseCallback;
  bool _playGuide = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
