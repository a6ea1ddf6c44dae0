// PartyScene_Bubble: one heart bubble of the runway show, to be tapped before it
// vanishes. Show(n, get, hide): sound "party_heart_appear", input off, a pop
// from scale 0 to 1 (0.5 s, OutBack); then input on and an endless pulse (1.2,
// 1.5 s each way, Linear); after the wait for a tap (TapWait(n)) it hides.
// Hide: input off, its tweens killed, a shrink to 0 (0.2 s, InBack); then the
// hide callback (a miss) and the bubble is destroyed.
// A tap in time (OnPress): input off, its tweens killed, its sprite hidden,
// "party_heart_pop", the pop and heart effects on; the heart jumps to `dest`
// (one jump, 0.5 s, Linear, height its own world y + 1 within [1, 2]); there the
// sparkle is left at `dest`, the bubble destroyed, "party_heart_get", `dest`
// squashes (UISetter::Ggulung) and at the squash's end the get callback runs.
// The callbacks are the stage's and outlive the bubble. The press listener is
// added while enabled; disabling removes every code listener of the input.
// Main thread only.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/tween/tween_handle.h"
#include "module/input/user_input.h"

namespace Game::Quilvara::Scripts::Party {

class PartyScene_Bubble : public engine::Component {
 public:
  using Action = std::function<void()>;
  using UserInput = Pavix::Module::Input::UserInput;

  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 1.5f;
  static constexpr float kHideSeconds = 0.2f;
  static constexpr float kJumpSeconds = 0.5f;

  engine::Ref<UserInput> bubbleInput;
  engine::Ref<engine::GameObject> dest;
  engine::Ref<engine::GameObject> particle_0;  // the pop
  engine::Ref<engine::GameObject> particle_1;  // the flying heart
  engine::Ref<engine::GameObject> particle_2;  // the sparkle at the gauge
  Action _getCallback;
  Action _hideCallback;
  engine::tween::SequenceHandle _showSequence;
  int _bubbleCnt = 0;
  float _duration = 0.0f;

  // How long bubble n (from 0) waits for a tap: 2.5 s for 0 to 6, 2 s for 7 to
  // 20, 1 s from 21 on.
  static float TapWait(int n);

  void Show(int cnt, Action get, Action hide);
  void Hide();
  void OnPress(UserInput* input);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetInput(bool on);
  void Arrived();
  bool _done = false;  // tapped or hidden: nothing more happens
};

}  // namespace Game::Quilvara::Scripts::Party
