/*
 * Turns a press and a release on one touch target into a click, with a short shrink as feedback.
 * Awake hooks OnPress and OnRelease to the UserInput, and _isOver carries the state between them.
 * Update can only clear that mark, so a pointer seen outside the area gives no click even if it
 * comes back before the release. Without a UserInput, SetActivate does nothing and IsActivated
 * returns false.
 */
#include "scenes/lobby/temp_btn_reward.h"

#include "engine/core/bind_to.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "module/input/input_manager.h"

namespace Game::Quilvara::Reward {

namespace {
namespace tw = engine::tween;
constexpr float kClickScaleSeconds = 0.01f;
}  // namespace

void TempBtnReward::Awake() {
  UserInput* input = GetComponent<UserInput>();
  _userInput = engine::Ref<UserInput>(input);
  if (!input) {
    engine::LogWarning("GAME: TempBtnReward " + gameObject()->name() + ": no touch target");
    return;
  }
  input->onPress.AddListener(engine::BindTo(this, [this](UserInput* in) { OnPress(in); }), this);
  input->onRelease.AddListener(engine::BindTo(this, [this](UserInput* in) { OnRelease(in); }), this);
}

bool TempBtnReward::PointerOver() {
  UserInput* input = _userInput.Get();
  engine::Collider2D* area = input ? input->TouchCollider() : nullptr;
  return area && area->OverlapPoint(Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition2d());
}

void TempBtnReward::Update() {
  if (_isOver && !PointerOver()) _isOver = false;
}

void TempBtnReward::SetActivate(bool activate) {
  if (UserInput* input = _userInput.Get()) input->SetEnabled(activate);
}

bool TempBtnReward::IsActivated() const {
  const UserInput* input = _userInput.Get();
  return input && input->enabled();
}

void TempBtnReward::OnPress(UserInput*) {
  tw::Scale(transform(), engine::Vector3{fRateBiggerClick, fRateBiggerClick, 1.0f}, {.duration = kClickScaleSeconds});
  _isOver = true;
}

void TempBtnReward::OnRelease(UserInput*) {
  // Has to precede the action: killing the transform's tweens after it would also stop a scale the
  // action starts, such as the panel's opening shrink and the steps chained to it.
  tw::Tweens().KillTarget(transform());
  tw::Scale(transform(), 1.0f, {.duration = kClickScaleSeconds});
  // PointerOver is asked again because the pointer may have left since the last Update.
  const bool over = _isOver && PointerOver();
  _isOver = false;
  if (over && _actionClick) {
    // A local copy keeps the running function alive if the action sets a new one through
    // SetActionClick.
    Action action = _actionClick;
    action();
  }
}

}  // namespace Game::Quilvara::Reward
