/*
 * Turns the events of a touch target into the tool's scaling, turning, idle pulse and particles.
 * Init connects the target to OnPress, OnDrag and OnRelease; press and drag both pass through
 * SetRotation, which starts turns by way of TurnTo. Three fields carry state between calls:
 * workingUpper blocks a new tilt while a turn runs, nonTouch holds whichever half of the idle
 * cycle is active, and particleCooltime, set by a copy, is counted down in Update.
 */
#include "game/frame/sticker_bar/tool_base.h"

#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/skeleton/animation_state.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

using engine::tween::Ease;
using engine::tween::Tweens;

namespace {
constexpr float kPressScaleDuration = 0.1f;
constexpr float kTurnDuration = 0.5f;
// The first two belong to the plain MoveOut, the speed and the delay to the one with a
// destination.
constexpr float kMoveOutX = 10.0f;
constexpr float kMoveOutDuration = 0.8f;
constexpr float kMoveOutSpeed = 8.0f;
constexpr float kMoveOutClearDelay = 0.5f;
}  // namespace

void ToolBase::Start() { Init(); }

void ToolBase::Init() {
  // Start and SetHandAction both come here, in either order. A second pass would add the listeners
  // again, so one press would count twice, and could take an enlarged scale as the original.
  if (_isInit) return;
  _isInit = true;
  // A target or skeleton assigned beforehand is kept; only an empty field is filled from the
  // tool's own object.
  if (!_userInput) _userInput = engine::Ref<UserInput>(GetComponent<UserInput>());
  if (!_skeletonAnimation) _skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
  if (UserInput* input = _userInput.Get()) {
    input->onPress.AddListener([this](UserInput* sender) { OnPress(sender); }, this);
    input->onDrag.AddListener([this](UserInput* sender) { OnDrag(sender); }, this);
    input->onRelease.AddListener([this](UserInput* sender) { OnRelease(sender); }, this);
  } else {
    engine::LogWarning("FRAME: tool " + gameObject()->name() + " has no touch target");
  }
  _originScale = transform()->localScale();
}

void ToolBase::SetHandAction(std::function<void(bool, engine::Transform*)> action) {
  Init();
  actionHandOut.AddListener(std::move(action));
}

void ToolBase::OnPress(UserInput* /*input*/) {
  OnPressScaling(true);
  OnPressSkeletonAnimation();
  // A press during a turn counts the tool as upright, so SetRotation below can decide at once:
  // with the tip under 0 and the tilt armed it starts the turn to angleUnder.
  if (workingUpper == 0) workingUpper = 1;
  SetRotation();
  SetNontouch(false);
  if (engine::GameObject* tip = inner.Get()) tip->SetTag(innerTag);
  HandAction();
}

void ToolBase::HandAction() {
  if (!isFirst) return;
  // Cleared before the listeners run, so one that leads back here does not raise the event again.
  isFirst = false;
  if (!actionHandOut.Empty()) actionHandOut.Invoke(false, nullptr);
  InitialRotate();
}

void ToolBase::OnPressScaling(bool isPress) {
  // Both ends derive from the kept scale, not the current one, so quick repeated presses do not
  // add up: from 1 the goal is 1.2 each time, never 1.44.
  const engine::Vector3 end = isPress ? _originScale * pressScale : _originScale;
  engine::tween::Scale(transform(), end, {.duration = kPressScaleDuration});
}

void ToolBase::OnPressSkeletonAnimation() {}

void ToolBase::InitialRotate() { TurnTo(angleUpper, 1); }

void ToolBase::OnDrag(UserInput* /*input*/) { SetRotation(); }

// The argument is unused here and Done passes null, so an override must accept null too.
void ToolBase::OnRelease(UserInput* /*input*/) {
  OnPressScaling(false);
  OnReleaseSkeletonAnimation();
  SetNontouch(true);
  SetTailParticle(false);
  if (engine::GameObject* tip = inner.Get()) tip->SetTag(kReleasedTag);
}

void ToolBase::OnReleaseSkeletonAnimation() {
  engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
  if (!skeleton || !skeleton->AnimationState()) return;
  skeleton->AnimationState()->SetEmptyAnimation(0, 0.0f);
}

void ToolBase::SetRotation() {
  if (!isChangingRotation) return;
  // Arming is a latch: at x 4.6 nothing happens, 4.4 arms the tilt, and afterwards the tool tilts
  // at x 6 as well.
  if (!isCheckingRotation) {
    if (transform()->position().x >= kTiltArmX) return;
    isCheckingRotation = true;
  }
  engine::GameObject* tip = inner.Get();
  if (!tip) return;
  const float tipY = tip->transform()->position().y;
  // While a turn runs workingUpper is 0 and neither branch matches, so further drag events cannot
  // restart it. A tip at exactly 0 changes nothing.
  if (workingUpper == 1 && tipY < 0.0f) {
    TurnTo(angleUnder, -1);
  } else if (workingUpper == -1 && tipY > 0.0f) {
    TurnTo(angleUpper, 1);
  }
}

void ToolBase::TurnTo(float angle, int endState) {
  workingUpper = 0;
  // The tween ends quietly with the object; the callback is dropped when the
  // tool alone is gone.
  engine::tween::Rotate(transform(), {0.0f, 0.0f, angle},
                        {.duration = kTurnDuration,
                         .onComplete = engine::BindTo(engine::Ref<engine::Object>(this),
                                                      [this, endState] { workingUpper = endState; })});
}

void ToolBase::SetNontouch(bool isSetting) {
  // Killing first keeps one cycle at a time, however often this is called.
  nonTouch.Kill();
  nonTouch = {};
  if (!isSetting) return;
  // The wait is owned by the tool, so its callback dies with it; the pulse that
  // follows is the transform's, and its end is bound to the tool.
  nonTouch = Tweens().Sequence({.target = engine::Ref<engine::Object>(this)});
  nonTouch.AppendInterval(kNontouchWait);
  nonTouch.AppendCallback([this] {
    // The pulse takes over the handle of the finished wait, so a Kill reaches it too. Its end
    // starts the next wait, which puts pulses 4 s plus the length of one pulse apart.
    nonTouch = UISetter::NontouchScaling(transform());
    nonTouch.OnComplete(engine::BindTo(engine::Ref<engine::Object>(this), [this] { SetNontouch(true); }));
  });
}

void ToolBase::Done() {
  SetActivate(false);
  OnRelease(nullptr);
  // OnRelease has just started a new idle wait; without this call the switched-off tool would
  // pulse 4 s later.
  SetNontouch(false);
}

void ToolBase::SetParticleOn(bool isCopy) {
  if (isCopy) {
    CopyParticle();
  } else {
    SetTailParticle(true);
  }
}

void ToolBase::UpdateAdditional() {}

void ToolBase::CopyParticle() {
  engine::GameObject* original = templateParticle.Get();
  // Without a template no cooldown starts either, so a tail that is on is not switched off by it.
  if (!original || particleCooltime > 0.0f) return;
  engine::GameObject* tip = inner.Get();
  const engine::Vector3 at = tip ? tip->transform()->position() : transform()->position();
  engine::Instantiate(original, at, engine::Quaternion::Identity());
  particleCooltime = kCopyCooltime;
}

void ToolBase::SetTailParticle(bool isOn) {
  if (particleRates.size() < particleSystems.size() && !_warnedRates) {
    _warnedRates = true;
    engine::LogWarning("FRAME: tool " + gameObject()->name() + " has " + std::to_string(particleSystems.size()) +
                       " tail particles but " + std::to_string(particleRates.size()) +
                       " rates; the others get rate 0");
  }
  // Systems and rates are paired by index, so an empty system is skipped without shifting the
  // rest. Two systems with the single rate 12 get 12 and 0.
  for (size_t i = 0; i < particleSystems.size(); ++i) {
    engine::ParticleSystem* system = particleSystems[i].Get();
    if (!system) continue;
    const float rate = isOn && i < particleRates.size() ? particleRates[i] : 0.0f;
    system->emission.rateOverTime = rate;
  }
}

void ToolBase::MoveOut() {
  const engine::Vector3 position = transform()->position();
  engine::tween::Move(transform(), {kMoveOutX, position.y, 0.0f}, {.duration = kMoveOutDuration, .ease = Ease::InBack});
}

void ToolBase::SetActivate(bool isActivate) {
  if (UserInput* input = _userInput.Get()) input->SetEnabled(isActivate);
  // Switching on also starts the idle wait, so a tool that has not been touched yet pulses after 4
  // s.
  SetNontouch(isActivate);
}

void ToolBase::MoveOut(engine::Vector3 positionMove, std::function<void()> actionClear) {
  // With a speed the time follows from the distance: 4 units at 8 a second take 0.5 s, and
  // actionClear runs at about 1 s.
  engine::tween::TweenDef def{.ease = Ease::InBack, .speed = kMoveOutSpeed};
  // Real time, so a paused game still clears the tool; dropped once the tool is gone.
  def.onComplete = engine::BindTo(engine::Ref<engine::Object>(this), [this, actionClear = std::move(actionClear)] {
    if (!actionClear) return;
    // Bound to the tool a second time, because it may also go away during this delay.
    Tweens().DelayedCall(kMoveOutClearDelay, engine::BindTo(engine::Ref<engine::Object>(this), actionClear), true);
  });
  engine::tween::Move(transform(), positionMove, std::move(def));
}

void ToolBase::Update() {
  // The inner test can succeed only in the frame in which the cooldown runs out, so the tail is
  // switched off once per copy cooldown and not every frame.
  if (particleCooltime > 0.0f) {
    particleCooltime -= engine::Time::deltaTime();
    if (particleCooltime <= 0.0f) SetTailParticle(false);
  }
  UpdateAdditional();
}

// The pulse belongs to the transform and could outlast this component, so it is ended here.
void ToolBase::OnDestroy() { nonTouch.Kill(); }

engine::Vector3 ToolBase::PointerWorldPosition() {
  return Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition();
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
