// ToolBase: a draggable tool on a world-space touch target. It grows while
// pressed, turns to `angleUpper` on its first press, tilts by the height of its
// tip while dragged (once it has been left of world x 4.5), pulses every 4 s
// when left alone, drives tail particles and copy particles, moves out of the
// screen, and is switched on and off as a whole.
//
// Every step is a virtual slot and the base calls its own steps through the
// slots, so a subclass that replaces one replaces it wherever the base uses it.
// Optional parts (skeleton, tip, copy template, callbacks) are skipped when
// absent. Each frame (Update) the copy cooldown runs, then UpdateAdditional.
// Tweens target the tool's transform; the idle pulse is a sequence it owns
// (`nonTouch`), killed by every SetNontouch. Main thread; the handlers run
// inside the touch target's events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_handle.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class ToolBase : public engine::Component {
 public:
  using UserInput = Pavix::Module::Input::UserInput;

  // World x the tool must once be left of before it tilts.
  static constexpr float kTiltArmX = 4.5f;
  // Seconds between copy particles; the tail switches off when they run out.
  static constexpr float kCopyCooltime = 0.5f;
  // Seconds the tool waits untouched before each idle pulse.
  static constexpr float kNontouchWait = 4.0f;
  // The tip's tag while the tool is not held.
  static constexpr const char* kReleasedTag = "-1";

  bool _isInit = false;
  // Raised with (false, none) on the first press.
  engine::Event<bool, engine::Transform*> actionHandOut;
  engine::Ref<UserInput> _userInput;
  engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
  bool isFirst = true;
  engine::Ref<engine::GameObject> templateParticle;
  std::vector<float> particleRates;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  float particleCooltime = 0.0f;
  engine::tween::SequenceHandle nonTouch;
  engine::Ref<engine::GameObject> inner;
  std::string innerTag;
  bool isChangingRotation = false;
  bool isCheckingRotation = false;
  // 1 upright (angleUpper), -1 tilted (angleUnder), 0 while a turn runs.
  int workingUpper = 1;
  float angleUpper = 30.0f;
  float angleUnder = 110.0f;
  float pressScale = 1.2f;
  engine::Vector3 _originScale{1, 1, 1};

  // The start hook: Init().
  void Start() override;
  // Runs once: the touch target and skeleton default to the tool's own, the
  // press, drag and release slots listen to the target, the scale is kept.
  virtual void Init();
  // Init(), then `action` joins actionHandOut.
  virtual void SetHandAction(std::function<void(bool, engine::Transform*)> action);
  virtual void OnPress(UserInput* input);
  // Only on the first press: actionHandOut(false, none), then InitialRotate().
  virtual void HandAction();
  // Scale to _originScale x pressScale (pressed) or back, over 0.1 s.
  virtual void OnPressScaling(bool isPress);
  virtual void OnPressSkeletonAnimation();
  // Turn to angleUpper over 0.5 s (workingUpper 0 until it ends, then 1).
  virtual void InitialRotate();
  virtual void OnDrag(UserInput* input);
  virtual void OnRelease(UserInput* input);
  // Track 0 of the skeleton to the empty animation, no mix.
  virtual void OnReleaseSkeletonAnimation();
  // The tilt rule.
  virtual void SetRotation();
  // Kills the pending pulse cycle; true starts a new one (4 s, pulse, again).
  virtual void SetNontouch(bool isSetting);
  // SetActivate(false), OnRelease(none), SetNontouch(false).
  virtual void Done();
  // CopyParticle() for true, the tail on for false.
  virtual void SetParticleOn(bool isCopy);
  // A per-frame hook after the copy cooldown.
  virtual void UpdateAdditional();
  // A copy of templateParticle at the tip, unrotated, at most every 0.5 s.
  virtual void CopyParticle();
  // Emission rate over time of each tail system: its rate (on) or 0 (off).
  virtual void SetTailParticle(bool isOn);
  // To world (10, y, 0) over 0.8 s, InBack.
  virtual void MoveOut();
  // The touch target on or off; SetNontouch(isActivate).
  virtual void SetActivate(bool isActivate);

  // To `positionMove` at 8 units a second, InBack; `actionClear` (may be empty)
  // runs 0.5 s of real time after arriving.
  void MoveOut(engine::Vector3 positionMove, std::function<void()> actionClear);

  void Update() override;
  void OnDestroy() override;

 protected:
  // Turns the tool to (0, 0, angle) over 0.5 s; workingUpper is 0 until the
  // end, then `endState`.
  void TurnTo(float angle, int endState);
  // The pointer's world position (its screen position through the main camera).
  static engine::Vector3 PointerWorldPosition();

 private:
  bool _warnedRates = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
